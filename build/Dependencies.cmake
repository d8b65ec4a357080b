# Everything the build needs comes from Debian packages (see tools/setup.sh).

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# The analysis runs on single-precision FFTW, required here so that a missing FFTW fails the
# configuration. Its threads library makes the planner, shared by the whole host process, safe.
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
find_library(RAVO_FFTW3F_THREADS fftw3f_threads REQUIRED)
add_library(ravo_fftw INTERFACE)
target_link_libraries(ravo_fftw INTERFACE ${RAVO_FFTW3F_THREADS} PkgConfig::FFTW3F)

# A few window queries (foreground process, window map state) go to the X server directly;
# JUCE loads the same library at run time anyway. The map state query sends its two requests
# together through XCB on the same connection.
find_package(X11 REQUIRED)

if(NOT X11_X11_xcb_FOUND OR NOT X11_xcb_FOUND)
    message(FATAL_ERROR "Xlib's XCB bridge (libx11-xcb-dev) is missing: run tools/setup.sh.")
endif()
