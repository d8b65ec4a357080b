# Everything the build needs comes from Debian packages (see tools/setup.sh).

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# JUCE's FFT runs on single-precision FFTW. Linked statically into the build, so a missing
# FFTW fails here instead of silently falling back to JUCE's much slower engine.
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
add_library(ravo_fftw INTERFACE)
target_link_libraries(ravo_fftw INTERFACE PkgConfig::FFTW3F)

# A few window queries (foreground process, window map state) go to the X server directly;
# JUCE loads the same library at run time anyway.
find_package(X11 REQUIRED)
