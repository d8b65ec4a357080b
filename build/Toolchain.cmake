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
    elseif(RAVO_SANITIZER STREQUAL "thread")
        target_compile_options(${target} PRIVATE -fsanitize=thread)
        target_link_options(${target} PRIVATE -fsanitize=thread)
    elseif(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -flto=auto)
        target_link_options(${target} PRIVATE -flto=auto)
    endif()
endfunction()
