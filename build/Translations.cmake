# The translation tables compiled into the plug-in, in JUCE's translation-file format: the
# framework's texts (framework/resources/translations/) and the plug-in's own on top of them
# (resources/translations/). Symbols are named after the files, e.g. FrameworkTranslations::fr_txt.

set(ravo_framework_translations en fr es pt)
list(TRANSFORM ravo_framework_translations REPLACE "^(.+)$" "${CMAKE_SOURCE_DIR}/framework/resources/translations/\\1.txt")

set(ravo_plugin_translations en fr es pt it)
list(TRANSFORM ravo_plugin_translations REPLACE "^(.+)$" "${CMAKE_SOURCE_DIR}/resources/translations/\\1.txt")

juce_add_binary_data(RavoFrameworkTranslations
    NAMESPACE FrameworkTranslations
    HEADER_NAME FrameworkTranslations.h
    SOURCES ${ravo_framework_translations})
juce_add_binary_data(RavoPluginTranslations
    NAMESPACE PluginTranslations
    HEADER_NAME PluginTranslations.h
    SOURCES ${ravo_plugin_translations})

foreach(target RavoFrameworkTranslations RavoPluginTranslations)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endforeach()
