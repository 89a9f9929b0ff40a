# The game's documents as Debian ships them: the manual pages (English, and its Japanese
# translation) and the changelog compressed with gzip -9n (reproducible: no name, no time stamp),
# and the machine-readable copyright file. The newest changelog entry gives the release's date.
find_program(TIDORA_GZIP gzip REQUIRED)
mark_as_advanced(TIDORA_GZIP)

set(_tidora_documents_out "${PROJECT_BINARY_DIR}/packaging/documents")
set(_tidora_changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
set(_tidora_copyright "${PROJECT_SOURCE_DIR}/debian/copyright")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tidora_changelog}")

# The newest entry: "tidora (<version>) ..." on the first line, " -- <who>  <RFC 5322 date>" ending it.
file(STRINGS "${_tidora_changelog}" _tidora_entry_lines REGEX "^(tidora \\(| -- )")
list(GET _tidora_entry_lines 0 _tidora_heading)
list(GET _tidora_entry_lines 1 _tidora_signature)
if(NOT _tidora_heading MATCHES "^tidora \\(([^)]+)\\)")
  message(FATAL_ERROR "debian/changelog does not begin with an entry for tidora")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is ${CMAKE_MATCH_1}; the project is at ${PROJECT_VERSION}")
endif()
set(_tidora_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT _tidora_signature MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog's newest entry has no date: '${_tidora_signature}'")
endif()
set(_tidora_day "${CMAKE_MATCH_1}")
set(_tidora_year "${CMAKE_MATCH_3}")
list(FIND _tidora_months "${CMAKE_MATCH_2}" _tidora_month)
math(EXPR _tidora_month "${_tidora_month} + 1")
# The date as the manual pages and the software-centre entry write it.
string(REGEX REPLACE "^([0-9])$" "0\\1" _tidora_month "${_tidora_month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" _tidora_day "${_tidora_day}")
set(TIDORA_RELEASE_DATE "${_tidora_year}-${_tidora_month}-${_tidora_day}")

configure_file("${_tidora_packaging_src}/tidora.6.in" "${_tidora_documents_out}/tidora.6" @ONLY)
configure_file("${_tidora_packaging_src}/tidora.ja.6.in" "${_tidora_documents_out}/tidora.ja.6" @ONLY)
configure_file("${_tidora_changelog}" "${_tidora_documents_out}/changelog" COPYONLY)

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
install(FILES "${_tidora_copyright}" "${_tidora_documents_out}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")
