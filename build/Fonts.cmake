# The typefaces compiled into the plug-in. They come from the npm registry (versions pinned in
# package-lock.json, installed into node_modules/ by tools/setup.sh); their licences are in
# resources/licences/.

set(ravo_font_packages "${CMAKE_SOURCE_DIR}/node_modules/@expo-google-fonts")

set(ravo_font_files
    barlow/400Regular/Barlow_400Regular.ttf
    barlow/600SemiBold/Barlow_600SemiBold.ttf
    barlow/700Bold/Barlow_700Bold.ttf
    # No monospaced Barlow is published there; Azeret Mono, a grotesque of the same weight, stands in.
    azeret-mono/500Medium/AzeretMono_500Medium.ttf
    azeret-mono/300Light/AzeretMono_300Light.ttf
    red-hat-text/RedHatText_500Medium.ttf)

set(ravo_font_paths)
foreach(font IN LISTS ravo_font_files)
    set(path "${ravo_font_packages}/${font}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "Font file ${path} is missing: run tools/setup.sh to install the fonts.")
    endif()
    list(APPEND ravo_font_paths "${path}")
endforeach()

# Symbols are named after the files, e.g. RavoFonts::Barlow_400Regular_ttf.
juce_add_binary_data(RavoFonts NAMESPACE RavoFonts HEADER_NAME RavoFonts.h SOURCES ${ravo_font_paths})
set_target_properties(RavoFonts PROPERTIES POSITION_INDEPENDENT_CODE ON)
