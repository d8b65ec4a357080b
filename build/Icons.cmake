# The icons: paths in JUCE's binary path format, written by tools/icons/ and committed: the
# editor's and the framework's. Symbols are named after the files, e.g. RavoIcons::snowflake_bin
# and FrameworkIcons::arrow_bin.

set(ravo_icon_files
    snowflake.bin
    picture.bin
    corners_outward.bin
    corners_inward.bin
    cog.bin
    panel_frame.bin
    word_mark.bin
    book.bin)

list(TRANSFORM ravo_icon_files PREPEND "${CMAKE_SOURCE_DIR}/resources/icons/")

juce_add_binary_data(RavoIcons NAMESPACE RavoIcons HEADER_NAME RavoIcons.h SOURCES ${ravo_icon_files})
set_target_properties(RavoIcons PROPERTIES POSITION_INDEPENDENT_CODE ON)

juce_add_binary_data(RavoFrameworkIcons
    NAMESPACE FrameworkIcons
    HEADER_NAME FrameworkIconData.h
    SOURCES "${CMAKE_SOURCE_DIR}/framework/resources/icons/arrow.bin")
set_target_properties(RavoFrameworkIcons PROPERTIES POSITION_INDEPENDENT_CODE ON)
