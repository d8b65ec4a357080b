# The editor's icons: paths in JUCE's binary path format, written by tools/icons/ and committed.
# Symbols are named after the files, e.g. RavoIcons::snowflake_bin.

set(ravo_icon_files
    snowflake.bin
    picture.bin
    corners_outward.bin
    corners_inward.bin
    chevron.bin
    cog.bin
    panel_frame.bin
    word_mark.bin
    book.bin)

list(TRANSFORM ravo_icon_files PREPEND "${CMAKE_SOURCE_DIR}/resources/icons/")

juce_add_binary_data(RavoIcons NAMESPACE RavoIcons HEADER_NAME RavoIcons.h SOURCES ${ravo_icon_files})
set_target_properties(RavoIcons PROPERTIES POSITION_INDEPENDENT_CODE ON)
