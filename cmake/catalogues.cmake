# The translation catalogues: each po/LANGUAGE.po merged with the template (po/tidora.pot) by
# gettext's msgmerge and checked by msgfmt --check, then compiled into tables the core links
# (TIDORA_CATALOGUE_SOURCE); the build fails while a catalogue leaves a text untranslated or fuzzy.
# A language is added by adding its .po file: the folder is read again when one comes or goes.
# The source tree's root, also where another project (the Windows build's host tool) includes this.
get_filename_component(_tidora_catalogues_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
find_program(TIDORA_MSGMERGE msgmerge)
find_program(TIDORA_MSGFMT msgfmt)
if(NOT TIDORA_MSGMERGE OR NOT TIDORA_MSGFMT)
  message(FATAL_ERROR "gettext's msgmerge and msgfmt are missing (Debian package gettext)")
endif()
find_program(TIDORA_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TIDORA_PYTHON NAMES python3 REQUIRED)
mark_as_advanced(TIDORA_MSGMERGE TIDORA_MSGFMT)

set(TIDORA_TRANSLATORS_TEMPLATE "${_tidora_catalogues_root}/po/tidora.pot")
file(GLOB TIDORA_CATALOGUES CONFIGURE_DEPENDS "${_tidora_catalogues_root}/po/*.po")
list(SORT TIDORA_CATALOGUES)
set(_tidora_po_out "${PROJECT_BINARY_DIR}/po")
set(_tidora_compiler "${_tidora_catalogues_root}/tools/compile_catalogues.py")

set(_tidora_merged)
foreach(_catalogue IN LISTS TIDORA_CATALOGUES)
  get_filename_component(_code "${_catalogue}" NAME_WE)
  set(_merged "${_tidora_po_out}/${_code}.po")
  # Merged into a file of its own first, which becomes the output only once msgfmt passes it.
  add_custom_command(
    OUTPUT "${_merged}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_tidora_po_out}"
    COMMAND "${TIDORA_MSGMERGE}" --quiet --force-po -o "${_merged}.new" "${_catalogue}" "${TIDORA_TRANSLATORS_TEMPLATE}"
    COMMAND "${TIDORA_MSGFMT}" --check -o /dev/null "${_merged}.new"
    COMMAND "${CMAKE_COMMAND}" -E rename "${_merged}.new" "${_merged}"
    DEPENDS "${_catalogue}" "${TIDORA_TRANSLATORS_TEMPLATE}"
    COMMENT "Merging the ${_code} catalogue with the template and checking it"
    VERBATIM)
  list(APPEND _tidora_merged "${_merged}")
endforeach()

# The merged catalogues are made by one target of their own, which the ones that read them wait
# for: a file that two targets make could be written by both at once in a parallel build.
add_custom_target(tidora_catalogues_merged DEPENDS ${_tidora_merged})

set(TIDORA_CATALOGUE_SOURCE "${_tidora_po_out}/catalogues.cpp")
add_custom_command(
  OUTPUT "${TIDORA_CATALOGUE_SOURCE}"
  COMMAND "${TIDORA_PYTHON}" "${_tidora_compiler}" compile "${TIDORA_CATALOGUE_SOURCE}"
          "${TIDORA_TRANSLATORS_TEMPLATE}" ${_tidora_merged}
  DEPENDS ${_tidora_merged} "${_tidora_compiler}" "${TIDORA_TRANSLATORS_TEMPLATE}"
  COMMENT "Compiling the translation catalogues"
  VERBATIM)

add_custom_command(
  OUTPUT "${_tidora_po_out}/catalogues.checked"
  COMMAND "${TIDORA_PYTHON}" "${_tidora_compiler}" check "${_tidora_po_out}/catalogues.checked"
          "${TIDORA_TRANSLATORS_TEMPLATE}" ${_tidora_merged}
  DEPENDS ${_tidora_merged} "${_tidora_compiler}" "${TIDORA_TRANSLATORS_TEMPLATE}"
  COMMENT "Checking that every catalogue translates every text"
  VERBATIM)
add_custom_target(tidora_catalogues_check ALL DEPENDS "${_tidora_po_out}/catalogues.checked")
add_dependencies(tidora_catalogues_check tidora_catalogues_merged)

# tidora_translators_template(<writer target>): where the game's own build can run a program,
# the template written from the core's tables must equal po/tidora.pot, and `update-po` writes it
# there and merges it into every catalogue (gettext's name for that step).
function(tidora_translators_template writer)
  set(_written "${_tidora_po_out}/tidora.pot")
  add_custom_command(
    OUTPUT "${_written}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_tidora_po_out}"
    COMMAND "${writer}" template "${_written}"
    DEPENDS "${writer}"
    COMMENT "Writing the translators' template from the game's texts"
    VERBATIM)
  add_custom_command(
    OUTPUT "${_tidora_po_out}/template.checked"
    COMMAND "${CMAKE_COMMAND}" -D "WRITTEN=${_written}" -D "KEPT=${TIDORA_TRANSLATORS_TEMPLATE}"
            -D "BUILD=${PROJECT_BINARY_DIR}" -D "STAMP=${_tidora_po_out}/template.checked"
            -P "${_tidora_catalogues_root}/cmake/template_check.cmake"
    DEPENDS "${_written}" "${TIDORA_TRANSLATORS_TEMPLATE}" "${_tidora_catalogues_root}/cmake/template_check.cmake"
    COMMENT "Checking po/tidora.pot against the game's texts"
    VERBATIM)
  add_custom_target(tidora_template_check ALL DEPENDS "${_tidora_po_out}/template.checked")

  set(_merges)
  foreach(_catalogue IN LISTS TIDORA_CATALOGUES)
    list(APPEND _merges COMMAND "${TIDORA_MSGMERGE}" --quiet --update --backup=none "${_catalogue}"
                        "${TIDORA_TRANSLATORS_TEMPLATE}")
  endforeach()
  add_custom_target(update-po
    COMMAND "${writer}" template "${TIDORA_TRANSLATORS_TEMPLATE}"
    ${_merges}
    COMMENT "Writing po/tidora.pot from the game's texts and merging it into po/*.po"
    VERBATIM)
endfunction()
