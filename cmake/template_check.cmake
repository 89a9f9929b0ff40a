# Fails when the translators' template kept in po/ differs from the one written from the game's
# texts, and says how to bring it up to date. Run with -D WRITTEN, KEPT, BUILD and STAMP.
file(READ "${WRITTEN}" _written)
file(READ "${KEPT}" _kept)
if(NOT _written STREQUAL _kept)
  message(FATAL_ERROR
    "po/tidora.pot is out of date with the game's texts. Write it again and merge it into the "
    "catalogues with\n  cmake --build ${BUILD} --target update-po\nthen translate what po/*.po "
    "now leave untranslated or mark fuzzy.")
endif()
file(WRITE "${STAMP}" "")
