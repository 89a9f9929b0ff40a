# The game's documents as Debian ships them: the manual pages (English, and its Japanese
# translation) and the changelog compressed with gzip -9n (reproducible: no name, no time stamp),
# and the machine-readable copyright file.
find_program(TIDORA_GZIP gzip REQUIRED)
mark_as_advanced(TIDORA_GZIP)

set(_tidora_documents_out "${PROJECT_BINARY_DIR}/packaging/documents")

# The copyright file takes its holder and licence text from LICENSE, so the two never disagree.
set(_tidora_license "${PROJECT_SOURCE_DIR}/LICENSE")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tidora_license}")
file(READ "${_tidora_license}" _tidora_license_text)
if(NOT _tidora_license_text MATCHES "Copyright \\(c\\) ([^\n]+)\n+(Permission.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence text")
endif()
set(TIDORA_COPYRIGHT "${CMAKE_MATCH_1}")
# In a copyright file the text is indented by one space and an empty line is written " .".
string(REGEX REPLACE "\n\n" "\n.\n" TIDORA_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " TIDORA_LICENSE_TEXT " ${TIDORA_LICENSE_TEXT}")
configure_file("${_tidora_packaging_src}/copyright.in" "${_tidora_documents_out}/copyright" @ONLY)

configure_file("${_tidora_packaging_src}/tidora.6.in" "${_tidora_documents_out}/tidora.6" @ONLY)
configure_file("${_tidora_packaging_src}/tidora.ja.6.in" "${_tidora_documents_out}/tidora.ja.6" @ONLY)
configure_file("${_tidora_packaging_src}/changelog" "${_tidora_documents_out}/changelog" COPYONLY)

set(_tidora_compressed)
foreach(_document IN ITEMS tidora.6 tidora.ja.6 changelog)
  add_custom_command(
    OUTPUT "${_tidora_documents_out}/${_document}.gz"
    COMMAND "${TIDORA_GZIP}" -9nkf "${_document}"
    WORKING_DIRECTORY "${_tidora_documents_out}"
    DEPENDS "${_tidora_documents_out}/${_document}"
    COMMENT "Compressing ${_document}"
    VERBATIM)
  list(APPEND _tidora_compressed "${_tidora_documents_out}/${_document}.gz")
endforeach()
add_custom_target(tidora_documents ALL DEPENDS ${_tidora_compressed})

install(FILES "${_tidora_documents_out}/tidora.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_tidora_documents_out}/tidora.ja.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/ja/man6"
  RENAME tidora.6.gz)
install(FILES "${_tidora_documents_out}/copyright" "${_tidora_documents_out}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")
