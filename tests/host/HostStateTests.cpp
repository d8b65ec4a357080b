// The state blob through a real VST3 host: a round trip, and damaged states that must not crash it.

#include "HostedPlugin.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <sys/resource.h>

using namespace ravo::test;

namespace
{
    /** JUCE's VST3 hosting wraps the plug-in's component state (our blob followed by the
        wrapper's own trailer) as base64 inside an XML document of its own.
    */
    struct HostedState
    {
        // Asks the hosted plug-in for its whole state, which JUCE's VST3 hosting returns as XML
        // packed in JUCE's binary form. The base64 text of the "IComponent" child is then decoded
        // into componentState. When the state is not XML, or has no such child, componentState
        // stays empty, and host may be null.
        explicit HostedState (juce::AudioPluginInstance& plugin)
        {
            juce::MemoryBlock state;
            plugin.getStateInformation (state);
            host = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
            if (host != nullptr)
                if (auto* component = host->getChildByName ("IComponent"))
                    componentState.fromBase64Encoding (component->getAllSubText());
        }

        // Works on a copy, so the saved XML stays as it was and can be reused for any number of
        // variants. The IComponent text is replaced by the new bytes in base64, and the copy is
        // packed back into the binary form that load passes to setStateInformation. This needs a
        // non-null host with an "IComponent" child.
        juce::MemoryBlock withComponentState (const juce::MemoryBlock& newState) const
        {
            juce::XmlElement copy (*host);
            auto* component = copy.getChildByName ("IComponent");
            component->deleteAllTextElements();
            component->addTextElement (newState.toBase64Encoding());

            juce::MemoryBlock state;
            juce::AudioProcessor::copyXmlToBinary (copy, state);
            return state;
        }

        /** The plug-in's own blob: header, text, zero byte. */
        size_t pluginBlobSize() const
        {
            // The length of the text is the little-endian int at offset 4. The 9 is the 8-byte
            // header plus the zero byte. For example, 1000 bytes of text make a 1009-byte blob,
            // and the trailer starts at offset 1009.
            return 9 + (size_t) juce::ByteOrder::littleEndianInt (componentState.begin() + 4);
        }

        std::unique_ptr<juce::XmlElement> pluginXml() const
        {
            // Only the blob's own bytes are parsed, so the wrapper's trailer after them is never
            // read as XML.
            return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) pluginBlobSize());
        }

        /** Our blob replaced by the XML given, the wrapper's trailer kept. */
        juce::MemoryBlock withPluginXml (const juce::XmlElement& xml) const
        {
            // The new XML is written in the same binary form, and every byte after the old blob is
            // appended unchanged. Only the plug-in's part changes, even when the new XML is longer
            // or shorter than the old one.
            juce::MemoryBlock component;
            juce::AudioProcessor::copyXmlToBinary (xml, component);
            component.append (componentState.begin() + pluginBlobSize(), componentState.getSize() - pluginBlobSize());
            return withComponentState (component);
        }

        // The wrapper's XML as it was saved; null when the state did not parse.
        std::unique_ptr<juce::XmlElement> host;
        // The decoded IComponent bytes: the plug-in's blob followed by the wrapper's trailer.
        juce::MemoryBlock componentState;
    };

    // Restores a whole host-level state, as a host reopening a project does.
    void load (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
    {
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    // Runs one block of 256 samples at 48 kHz, with ramps of opposite sign on the two channels.
    // For example, sample 128 is 0.5 on channel 0 and -0.5 on channel 1. The result is true only
    // when every output sample equals its input exactly. The plug-in is released again before the
    // comparison.
    bool passesAudio (juce::AudioPluginInstance& plugin)
    {
        plugin.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        for (int i = 0; i < 256; ++i)
        {
            buffer.setSample (0, i, (float) i / 256.0f);
            buffer.setSample (1, i, -(float) i / 256.0f);
        }

        // This copy is taken before processBlock, which overwrites the buffer in place.
        const auto input = buffer;
        juce::MidiBuffer midi;
        plugin.processBlock (buffer, midi);
        plugin.releaseResources();

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                if (buffer.getSample (c, i) != input.getSample (c, i))
                    return false;

        return true;
    }

    // These host names are looked up with findParameter, in the order of the values in the first
    // test.
    const juce::StringArray parameterNames { "Mode", "FFT Size", "HiDPI", "Freeze", "Draw Mode", "Floor", "Freq Scale", "Colour Map" };
} // namespace

TEST (HostState, RoundTripsParametersEditorSizeAndViewStateButKeepsFreeze)
{
    auto source = createPluginInstance();
    ASSERT_NE (source, nullptr);

    // Every parameter away from its default, "Freeze" on.
    const float values[] { 0.0f, 5.0f / 9.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 12.0f / 127.0f };
    // The values are normalised. FFT Size 5/9 is choice 5 of 10, shown as "8192", and Colour Map
    // 12/127 is choice 12, while its default is 0.
    for (int i = 0; i < parameterNames.size(); ++i)
        findParameter (*source, parameterNames[i])->setValueNotifyingHost (values[i]);

    // The host sees only parameters and the blob: the editor size and the view state go in
    // through the blob's XML.
    const HostedState saved (*source);
    auto xml = saved.pluginXml();
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("pluginEditorWidth", 1300);
    xml->setAttribute ("pluginEditorHeight", 715);
    // Dereferenced without a check, so the saved XML must have a "Settings" child.
    auto* view = xml->getChildByName ("Settings")->getChildByName ("UIVIEW");
    ASSERT_NE (view, nullptr);
    view->setAttribute ("CLEAN_VIEW_MODE", 1);
    view->setAttribute ("CLEAN_BOUNDS", "0 0 1200 300");
    view->setAttribute ("NORMAL_BOUNDS", "5 6 1300 715");

    auto target = createPluginInstance();
    ASSERT_NE (target, nullptr);
    // A fresh instance loads the edited blob with the source's trailer still after it.
    load (*target, saved.withPluginXml (*xml));

    for (int i = 0; i < parameterNames.size(); ++i)
    {
        // Freeze comes back off even though it was saved on, while the state saved afterwards
        // lists it under "lockedParams".
        const auto expected = parameterNames[i] == "Freeze" ? 0.0f : values[i];
        EXPECT_NEAR (findParameter (*target, parameterNames[i])->getValue(), expected, 1.0e-6f) << parameterNames[i];
    }

    // Saves the plug-in's state again and checks what the edits above must have left: the editor
    // size, the locked "freeze" and the three view attributes.
    const auto check = [] (juce::AudioPluginInstance& plugin)
    {
        const auto again = HostedState (plugin).pluginXml();
        ASSERT_NE (again, nullptr);
        EXPECT_EQ (again->getIntAttribute ("pluginEditorWidth"), 1300);
        EXPECT_EQ (again->getIntAttribute ("pluginEditorHeight"), 715);
        EXPECT_EQ (again->getStringAttribute ("lockedParams"), "freeze");
        const auto* loadedView = again->getChildByName ("Settings")->getChildByName ("UIVIEW");
        ASSERT_NE (loadedView, nullptr);
        EXPECT_TRUE (loadedView->getBoolAttribute ("CLEAN_VIEW_MODE"));
        EXPECT_EQ (loadedView->getStringAttribute ("CLEAN_BOUNDS"), "0 0 1200 300");
        EXPECT_EQ (loadedView->getStringAttribute ("NORMAL_BOUNDS"), "5 6 1300 715");
    };

    check (*target);

    // The view state is in the live tree too, not only in what a save returns: a later state
    // without "Settings", or with "Settings" but no "UIVIEW", leaves it in place.
    juce::Thread::sleep (200);
    // The same saved XML keeps the editor size but loses "Settings". It is loaded once without the
    // element and once with an empty "Settings", and the view from the first load must still be
    // saved afterwards.
    auto withoutSettings = saved.pluginXml();
    withoutSettings->setAttribute ("pluginEditorWidth", 1300);
    withoutSettings->setAttribute ("pluginEditorHeight", 715);
    withoutSettings->deleteAllChildElementsWithTagName ("Settings");
    load (*target, saved.withPluginXml (*withoutSettings));
    juce::Thread::sleep (200);
    withoutSettings->createNewChildElement ("Settings");
    load (*target, saved.withPluginXml (*withoutSettings));
    juce::Thread::sleep (200);
    check (*target);

    // After all these loads the plug-in still passes audio unchanged.
    EXPECT_TRUE (passesAudio (*target));
}

// For each byte index i, two states are loaded: one with byte i inverted, and one cut to its first
// i bytes. A 1500-byte componentState thus gives 3000 loads. The loop expects nothing except that
// the process survives.
TEST (HostState, SurvivesEveryByteOfASavedStateDamagedOrCutShort)
{
    auto source = createPluginInstance();
    ASSERT_NE (source, nullptr);
    findParameter (*source, "Floor")->setValueNotifyingHost (0.5f);
    const HostedState saved (*source);
    const auto& original = saved.componentState;
    // A trailer after the blob means the damage reaches the wrapper's own data as well as the
    // plug-in's.
    ASSERT_GT (original.getSize(), saved.pluginBlobSize()) << "the wrapper's trailer follows our blob";

    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    for (size_t i = 0; i < original.getSize(); ++i)
    {
        auto damaged = original;
        // Inverting every bit makes the damaged byte always differ from the original.
        damaged[i] = (char) ~damaged[i];
        load (*plugin, saved.withComponentState (damaged));

        // At i == 0 this is an empty component state.
        load (*plugin, saved.withComponentState (juce::MemoryBlock (original.getData(), i)));
    }

    // Still working: the good state loads and the audio passes.
    findParameter (*plugin, "Floor")->setValueNotifyingHost (0.0f);
    // Floor was set to 0 just before, so reading 0.5 proves that this load was applied and not
    // left over from a damaged one.
    load (*plugin, saved.withComponentState (original));
    EXPECT_NEAR (findParameter (*plugin, "Floor")->getValue(), 0.5f, 1.0e-6f);
    EXPECT_TRUE (passesAudio (*plugin));
}

namespace
{
    /** Hands the chunk to the plug-in's component as a VST3 host does, and says how long it took. */
    double setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
    {
        // Goes around setStateInformation and calls IComponent::setState directly on a stream over
        // the chunk. Only setState is timed. The call must still answer kResultTrue for crafted
        // chunks, and the function returns 0 ms when no component is found.
        auto* component = componentOf (plugin);
        if (component == nullptr)
        {
            ADD_FAILURE() << "no VST3 component";
            return 0.0;
        }

        Steinberg::MemoryStream stream (const_cast<void*> (chunk.getData()), (Steinberg::TSize) chunk.getSize());
        const auto start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_EQ (component->setState (&stream), Steinberg::kResultTrue);
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    /** The chunk as the wrapper lays it out: the plug-in's own state, a zero int64, the private
        data, its size and the identifier.
    */
    juce::MemoryBlock withPrivateData (const juce::MemoryBlock& ownState, const juce::MemoryBlock& privateData)
    {
        // Each part is written as raw bytes. The identifier is written without a terminator, which
        // savedPrivateData's strlen relies on.
        juce::MemoryOutputStream out;
        out << ownState;
        out.writeInt64 (0);
        out << privateData;
        out.writeInt64 ((juce::int64) privateData.getSize());
        out << "JUCEPrivateData";
        return out.getMemoryBlock();
    }

    // A genuine private-data tree, holding only the Bypass property, in ValueTree's binary form.
    juce::MemoryBlock privateTree (bool bypassed)
    {
        juce::ValueTree tree ("JUCEPrivateData");
        tree.setProperty ("Bypass", bypassed, nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }

    // Private data written by hand in ValueTree's binary form: a type name, a property count,
    // each name and value (size, type byte, content), a child count and each child.
    juce::MemoryBlock nestedChildren (int depth)
    {
        // Each level is a tree "a" with no properties and one child, so each tree's only child is
        // the next one. The last level declares a child that never follows. Each level takes five
        // bytes.
        juce::MemoryOutputStream out;
        for (int i = 0; i < depth; ++i)
        {
            out.writeString ("a");
            out.writeCompressedInt (0);
            out.writeCompressedInt (1);
        }
        return out.getMemoryBlock();
    }

    // Only a name and a property count, with none of the properties it announces.
    juce::MemoryBlock propertyCount (int count)
    {
        juce::MemoryOutputStream out;
        out.writeString ("JUCEPrivateData");
        out.writeCompressedInt (count);
        return out.getMemoryBlock();
    }

    // Written as a property's type byte, so that the chunks below declare array values.
    constexpr char arrayType = 7;

    // Bypass is given a one-byte size, the array type and an element count, and no elements
    // follow.
    juce::MemoryBlock bypassArray (int elements)
    {
        juce::MemoryOutputStream out;
        out.writeString ("JUCEPrivateData");
        out.writeCompressedInt (1);
        out.writeString ("Bypass");
        out.writeCompressedInt (1);
        out.writeByte (arrayType);
        out.writeCompressedInt (elements);
        return out.getMemoryBlock();
    }

    // Each level declares an array of one element that is itself the next array. At five bytes a
    // level, 400000 levels make about two megabytes.
    juce::MemoryBlock nestedArrays (int depth)
    {
        juce::MemoryOutputStream out;
        out.writeString ("JUCEPrivateData");
        out.writeCompressedInt (1);
        out.writeString ("Bypass");
        for (int i = 0; i < depth; ++i)
        {
            out.writeCompressedInt (1);
            out.writeByte (arrayType);
            out.writeCompressedInt (1);
        }
        return out.getMemoryBlock();
    }

    // A well-formed tree with Bypass on plus one child. The test expects the bypass to stay off
    // after it is loaded.
    juce::MemoryBlock withChild()
    {
        juce::ValueTree tree ("JUCEPrivateData");
        tree.setProperty ("Bypass", true, nullptr);
        tree.appendChild (juce::ValueTree ("a"), nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }

    // name labels the test case, and make builds its private data on demand.
    struct CraftedPrivateData
    {
        const char* name;
        juce::MemoryBlock (*make)();
    };

    // Lets gtest print a parameter by its name instead of its bytes.
    void PrintTo (const CraftedPrivateData& data, std::ostream* out) { *out << data.name; }

    // The counts here are 1 << 26 = 67,108,864 elements, and 0x7fffffff = 2,147,483,647.
    const CraftedPrivateData craftedPrivateData[] {
        { "FortyThousandNestedChildren", []
          { return nestedChildren (40000); } },
        { "PropertyCountOfTwoToThe31Less1", []
          { return propertyCount (0x7fffffff); } },
        { "ArrayOfTwoToThe26Elements", []
          { return bypassArray (1 << 26); } },
        { "ArrayOfTwoToThe31Less1Elements", []
          { return bypassArray (0x7fffffff); } },
        { "TwoMegabytesOfNestedArrays", []
          { return nestedArrays (400000); } },
        { "BypassTreeWithAChild", withChild },
    };

    juce::int64 peakResidentBytes()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        // ru_maxrss is in kilobytes on Linux. It is a lifetime peak, so a difference between two
        // readings shows only growth past the earlier peak.
        return (juce::int64) usage.ru_maxrss * 1024;
    }

    juce::String floorOf (juce::AudioPluginInstance& plugin)
    {
        // Reads the "value" of the PARAMS child with id "floor" from a fresh save. It returns an
        // empty string when any part is missing, and values are compared as text.
        const auto xml = HostedState (plugin).pluginXml();
        if (xml == nullptr)
            return {};

        if (auto* params = xml->getChildByName ("PARAMS"))
            if (auto* floor = params->getChildByAttribute ("id", "floor"))
                return floor->getStringAttribute ("value");

        return {};
    }

    juce::String hex (const juce::MemoryBlock& block) { return juce::String::toHexString (block.getData(), (int) block.getSize()); }

    /** The wrapper's private data in what the plug-in saves now, in hexadecimal. */
    juce::String savedPrivateData (juce::AudioPluginInstance& plugin)
    {
        // Mirrors withPrivateData. After the blob, the zero int64 is skipped, and the private data
        // runs until the trailing size and identifier. With a 1009-byte blob and 40 bytes of
        // private data, the data starts at 1017 and the state is 1080 bytes. A shorter state gives
        // an empty string.
        const HostedState state (plugin);
        const auto trailerStart = state.pluginBlobSize() + sizeof (juce::int64);
        const auto identifierSize = std::strlen ("JUCEPrivateData");
        if (state.componentState.getSize() < trailerStart + sizeof (juce::int64) + identifierSize)
            return {};

        return hex ({ state.componentState.begin() + trailerStart,
                      state.componentState.getSize() - trailerStart - sizeof (juce::int64) - identifierSize });
    }

    class HostCraftedPrivateData : public ::testing::TestWithParam<CraftedPrivateData>
    {
    };
} // namespace

// What JUCE's wrapper writes after the plug-in's own state, read back by the wrapper: crafted
// ones must cost no more than a genuine one, and must not keep the plug-in's own state out.
TEST_P (HostCraftedPrivateData, IsIgnoredQuicklyAndTheOwnStateStillLoads)
{
    // A genuine chunk goes first. It checks that this route restores the floor and gives the time
    // a genuine one costs.
    auto source = createPluginInstance();
    ASSERT_NE (source, nullptr);
    const auto defaultFloor = floorOf (*source);
    findParameter (*source, "Floor")->setValueNotifyingHost (0.5f);
    const auto savedFloor = floorOf (*source);
    // The saved floor must differ from the default, or the floor checks would pass without any
    // load.
    ASSERT_NE (savedFloor, defaultFloor);
    const HostedState saved (*source);
    const juce::MemoryBlock ownState (saved.componentState.getData(), saved.pluginBlobSize());

    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);
    const auto genuineMilliseconds = setComponentState (*plugin, withPrivateData (ownState, privateTree (false)));
    ASSERT_EQ (floorOf (*plugin), savedFloor);

    // A fresh instance, so the crafted chunk is not judged on state left by the genuine load.
    plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);
    const auto chunk = withPrivateData (ownState, GetParam().make());
    const auto peakBefore = peakResidentBytes();
    const auto milliseconds = setComponentState (*plugin, chunk);
    // These go into gtest's report beside the result.
    RecordProperty ("chunkBytes", (int) chunk.getSize());
    RecordProperty ("genuineMicroseconds", (int) (genuineMilliseconds * 1000.0));
    RecordProperty ("craftedMicroseconds", (int) (milliseconds * 1000.0));

    // The limits are one second and 256 << 20 = 268,435,456 bytes of new peak memory.
    EXPECT_LT (milliseconds, 1000.0);
    EXPECT_LT (peakResidentBytes() - peakBefore, (juce::int64) 256 << 20);
    EXPECT_EQ (floorOf (*plugin), savedFloor);
    EXPECT_EQ (savedPrivateData (*plugin), hex (privateTree (false))) << "the bypass stays off";
    EXPECT_TRUE (passesAudio (*plugin));
}

// Each case is named after its table entry.
INSTANTIATE_TEST_SUITE_P (HostState,
                          HostCraftedPrivateData,
                          ::testing::ValuesIn (craftedPrivateData),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

// A default save carries the bypass off. The same instance then takes on, off and on in turn, and
// each later save must carry exactly what was loaded, so the bypass can be both set and cleared.
TEST (HostState, BypassSavedByTheWrapperLoadsBack)
{
    auto source = createPluginInstance();
    ASSERT_NE (source, nullptr);
    const HostedState saved (*source);
    const juce::MemoryBlock ownState (saved.componentState.getData(), saved.pluginBlobSize());
    ASSERT_EQ (savedPrivateData (*source), hex (privateTree (false)));

    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);
    for (auto bypassed : { true, false, true })
    {
        setComponentState (*plugin, withPrivateData (ownState, privateTree (bypassed)));
        EXPECT_EQ (savedPrivateData (*plugin), hex (privateTree (bypassed))) << bypassed;
    }
}
