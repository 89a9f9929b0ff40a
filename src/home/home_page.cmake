# The game's home page gathered into a folder: its HTML in every language it is written in, with the
# licence written in from LICENSE, its style sheet and the two pictures it shows, copied from
# assets/. The desktop build puts it beside the program, the install under share/tidora/home, the
# browser site under home/ (showing the site's own pictures).
set(_tidora_home_source "${CMAKE_CURRENT_LIST_DIR}")

# tidora_home_page(<target> <folder> [<files variable> [<pictures folder>]]): a target that writes
# the page into <folder>; the variable, if named, receives the files written (a language's page in
# its folder). Given a pictures folder (relative to <folder>) that already holds the two pictures,
# as the browser site's does, the pages show those and no copies are written.
function(tidora_home_page target folder)
  set(_license "${PROJECT_SOURCE_DIR}/LICENSE")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_license}")
  file(READ "${_license}" _text)
  if(NOT _text MATCHES "Copyright \\(c\\) ([^\n]+)\n+(Permission.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence text")
  endif()
  set(TIDORA_COPYRIGHT "${CMAKE_MATCH_1}")
  set(_paragraphs "${CMAKE_MATCH_2}")
  foreach(_variable TIDORA_COPYRIGHT _paragraphs)
    string(REPLACE "&" "&amp;" ${_variable} "${${_variable}}")
    string(REPLACE "<" "&lt;" ${_variable} "${${_variable}}")
    string(REPLACE ">" "&gt;" ${_variable} "${${_variable}}")
  endforeach()
  string(REGEX REPLACE "\n\n+" "</p>\n    <p>" _paragraphs "${_paragraphs}")
  set(TIDORA_LICENCE_PARAGRAPHS "    <p>${_paragraphs}</p>")

  # The Japanese page at the top, and each other language's in a folder named by its catalogue's
  # code (en/index.html), sharing the style sheet and pictures.
  file(GLOB _translated RELATIVE "${_tidora_home_source}" CONFIGURE_DEPENDS "${_tidora_home_source}/*/index.html")
  list(SORT _translated)
  set(_pictures)
  if(ARGC GREATER 3)
    set(_pictures "${ARGV3}")
  endif()
  set(_copies)
  foreach(_page IN ITEMS index.html ${_translated})
    # The pictures' address from the page: up to the home folder, then into the pictures' folder.
    string(REGEX REPLACE "[^/]+/" "../" TIDORA_HOME_PICTURES "${_page}")
    string(REGEX REPLACE "[^/]+$" "" TIDORA_HOME_PICTURES "${TIDORA_HOME_PICTURES}")
    if(_pictures)
      string(APPEND TIDORA_HOME_PICTURES "${_pictures}/")
    endif()
    set(_configured "${CMAKE_CURRENT_BINARY_DIR}/${target}/${_page}")
    configure_file("${_tidora_home_source}/${_page}" "${_configured}" @ONLY)
    list(APPEND _copies "${_configured}" "${_page}")
  endforeach()
  list(APPEND _copies "${_tidora_home_source}/home.css" home.css)
  if(NOT _pictures)
    list(APPEND _copies "${PROJECT_SOURCE_DIR}/assets/devil.svg" devil.svg "${PROJECT_SOURCE_DIR}/assets/icon.svg" icon.svg)
  endif()

  set(_written)
  while(_copies)
    list(POP_FRONT _copies _source _name)
    add_custom_command(
      OUTPUT "${folder}/${_name}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${_source}" "${folder}/${_name}"
      DEPENDS "${_source}"
      VERBATIM)
    list(APPEND _written "${folder}/${_name}")
  endwhile()
  add_custom_target(${target} ALL DEPENDS ${_written})
  if(ARGC GREATER 2)
    set(${ARGV2} ${_written} PARENT_SCOPE)
  endif()
endfunction()
