# Compiler settings shared by every target of the project.

# Optional: reuse compiled JUCE modules across build folders.
find_program(RAVO_CCACHE ccache)
if(RAVO_CCACHE)
    # Paths inside the tree count as relative, so separate checkouts share the cache.
    set(ravo_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${RAVO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${ravo_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ravo_launcher})
endif()

# GCC's parallel LTO is faster to link than JUCE's serial LTO flags and avoids GCC 12's
# false dangling-pointer warnings inside JUCE's listener lists.
include(CheckIPOSupported)
check_ipo_supported(RESULT ravo_ipo_supported LANGUAGES CXX)

function(ravo_apply_toolchain target)
    if(RAVO_SANITIZER STREQUAL "address")
        target_compile_options(${target} PRIVATE -fsanitize=address -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address)
    elseif(RAVO_SANITIZER STREQUAL "fuzzer")
        # Coverage for libFuzzer everywhere; the fuzz target itself links the fuzzer's main.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address)
        # The VST3 bundle takes the sanitizer's and libFuzzer's functions from the fuzz target
        # that loads it, in spite of JUCE's --no-undefined.
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "MODULE_LIBRARY")
            target_link_options(${target} PRIVATE -Wl,-z,undefs)
        endif()
    elseif("thread" IN_LIST RAVO_SANITIZER OR "undefined" IN_LIST RAVO_SANITIZER)
        # Either or both ("thread;undefined").
        if("thread" IN_LIST RAVO_SANITIZER)
            target_compile_options(${target} PRIVATE -fsanitize=thread)
            target_link_options(${target} PRIVATE -fsanitize=thread)
        endif()
        if("undefined" IN_LIST RAVO_SANITIZER)
            # Only the sources given to ravo_sanitize_undefined are instrumented; every target
            # links the runtime they call.
            target_link_options(${target} PRIVATE -fsanitize=undefined)
        endif()
        # Without LTO, GCC 12 warns falsely inside JUCE's listener lists.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
    elseif(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -flto=auto)
        target_link_options(${target} PRIVATE -flto=auto)
    endif()
endfunction()

# UndefinedBehaviorSanitizer, for the code that turns outside input (the settings file, the update
# service's answers) into numbers and sizes. The rest, JUCE included, is built as usual, so a
# report is always ours and the build stays small. Any report ends the process. No vptr checks:
# they probe memory through a pipe, whose reused descriptor ThreadSanitizer takes for a race.
function(ravo_sanitize_undefined)
    if("undefined" IN_LIST RAVO_SANITIZER)
        set_source_files_properties(${ARGN} PROPERTIES
            COMPILE_OPTIONS "-fsanitize=undefined;-fno-sanitize=vptr;-fno-sanitize-recover=undefined")
    endif()
endfunction()
