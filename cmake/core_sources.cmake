# The game core's sources, from the source tree's root: the game's build and the start screen's
# build-time tool (a native build inside the browser's) both compile them, with the catalogues'
# tables that cmake/catalogues.cmake compiles.
set(TIDORA_CORE_SOURCES
  src/core/form.cpp
  src/core/design.cpp
  src/core/game/state_fields.cpp
  src/core/game/random_draw.cpp
  src/core/game/form_load.cpp
  src/core/game/bag_click.cpp
  src/core/game/grade_row.cpp
  src/core/effects/effect_timers.cpp
  src/core/commands/command_buttons.cpp
  src/core/commands/home_page_opening.cpp
  src/core/command_line.cpp
  src/core/arrangements.cpp
  src/core/session.cpp
  src/core/accessible_names.cpp
  src/core/window_parts.cpp
  src/core/screen_reading.cpp
  src/core/shown_captions.cpp
  src/core/captions/utf8_characters.cpp
  src/core/captions/line_breaking.cpp
  src/core/captions/caption_layout.cpp
  src/core/texts/language.cpp
  src/core/texts/language_choice.cpp
  src/core/texts/texts_for_translators.cpp
)
