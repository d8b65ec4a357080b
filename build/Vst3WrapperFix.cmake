# JUCE 7.0.5's VST3 wrapper appends its own private data to every saved state and, on loading,
# trusts the size field that it finds at the end of the blob: a damaged state makes it read far
# outside the blob and crash the host before the plug-in sees a byte. The private data itself is
# a ValueTree, whose reader trusts every count and recurses without a depth limit: a crafted one
# overflows the stack, or takes minutes and gigabytes on the host's message thread. Ravo_VST3 is
# therefore compiled from a copy of the wrapper module in the build tree whose wrapper checks
# that field (and compares the trailer's identifier bytewise rather than decoding it as UTF-8,
# which can read past the end), and accepts as private data only the bytes that the wrapper
# itself writes there. Everything else in the copy is JUCE's own.

function(ravo_fix_vst3_wrapper plugin_target)
    set(wrapper_library juce_audio_plugin_client_VST3)
    get_target_property(sources ${wrapper_library} INTERFACE_SOURCES)

    set(original_unit "")
    foreach(source IN LISTS sources)
        if(source MATCHES "/juce_audio_plugin_client_VST3\\.cpp$")
            set(original_unit "${source}")
        endif()
    endforeach()
    if(original_unit STREQUAL "")
        message(FATAL_ERROR "The VST3 wrapper unit is not among ${wrapper_library}'s sources")
    endif()

    get_filename_component(module_dir "${original_unit}" DIRECTORY)
    set(copy_root "${CMAKE_BINARY_DIR}/juce_fixed")
    set(copy_dir "${copy_root}/juce_audio_plugin_client")
    set(wrapper "VST3/juce_VST3_Wrapper.cpp")

    # Keeps timestamps and skips unchanged files, so a new configure rebuilds nothing.
    file(COPY "${module_dir}" DESTINATION "${copy_root}" PATTERN "juce_VST3_Wrapper.cpp" EXCLUDE)

    file(READ "${module_dir}/${wrapper}" text)
    set(fixed "${text}")

    string(REPLACE [==[
            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
]==] [==[
            if (std::memcmp (buffer + size - jucePrivDataIdentifierSize, kJucePrivateDataIdentifier, jucePrivDataIdentifierSize) == 0)
]==] fixed "${fixed}")

    string(REPLACE [==[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]==] [==[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // The trailer is a zero int64, the private data, its size and the identifier.
                // A size that cannot be right leaves the blob whole for the plug-in to judge.
                const auto trailerSize = jucePrivDataIdentifierSize + 2 * sizeof (uint64);

                if (size >= trailerSize && privateDataSize <= size - trailerSize)
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]==] fixed "${fixed}")

    # The private data is the tree that writeJucePrivateStateInformation makes (its bypass flag,
    # nothing else): only those bytes, for either value of the flag, are read back. Anything else
    # is ignored; the plug-in's own state before it still loads.
    string(REPLACE [==[
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
                setBypassed (static_cast<bool> (privateData.getProperty ("Bypass", var (false))));
]==] [==[
                // Only the bytes that writeJucePrivateStateInformation makes: ValueTree's reader
                // trusts every count and nesting level it finds.
                for (auto bypassed : { false, true })
                {
                    ValueTree privateData (kJucePrivateDataIdentifier);
                    privateData.setProperty ("Bypass", var (bypassed), nullptr);
                    MemoryOutputStream written;
                    privateData.writeToStream (written);

                    if (written.getDataSize() == static_cast<size_t> (sizeInBytes)
                        && std::memcmp (written.getData(), data, written.getDataSize()) == 0)
                        setBypassed (bypassed);
                }
]==] fixed "${fixed}")

    string(FIND "${fixed}" "const auto trailerSize" trailer_check)
    string(FIND "${fixed}" "std::memcmp (buffer + size - jucePrivDataIdentifierSize" magic_check)
    string(FIND "${fixed}" "ValueTree::readFromData" private_data_read)
    string(FIND "${fixed}" "for (auto bypassed : { false, true })" private_data_check)
    if(trailer_check EQUAL -1 OR magic_check EQUAL -1 OR NOT private_data_read EQUAL -1 OR private_data_check EQUAL -1)
        message(FATAL_ERROR "${module_dir}/${wrapper} is not the JUCE 7.0.5 wrapper this fix expects")
    endif()

    # Written only when it changes, so the wrapper is not rebuilt on every configure.
    file(WRITE "${copy_dir}/${wrapper}.new" "${fixed}")
    configure_file("${copy_dir}/${wrapper}.new" "${copy_dir}/${wrapper}" COPYONLY)
    file(REMOVE "${copy_dir}/${wrapper}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${module_dir}/${wrapper}")

    set(fixed_sources "")
    foreach(source IN LISTS sources)
        if(source STREQUAL original_unit)
            set(source "${copy_dir}/juce_audio_plugin_client_VST3.cpp")
        endif()
        list(APPEND fixed_sources "${source}")
    endforeach()
    set_property(TARGET ${wrapper_library} PROPERTY INTERFACE_SOURCES "${fixed_sources}")

    # The module's headers include each other as <juce_audio_plugin_client/...> too: those must
    # be the copy's, since clang's #pragma once takes the copy and the original for two headers.
    target_include_directories(${plugin_target} BEFORE PRIVATE "${copy_root}")
endfunction()
