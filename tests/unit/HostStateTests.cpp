// The host state blob of the real processor: what it holds, what a load restores, and what it refuses.

#include "FakeSystemFolders.h"
#include "MinimalProcessor.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "framework/processor/StateBlob.h"

#include <gtest/gtest.h>

#include <thread>

using cv::ravo::AudioPluginAudioProcessor;

namespace
{
    // createPluginFilter makes the plug-in's processor, the dynamic_cast gives its concrete type,
    // and the unique_ptr owns it for the test.
    std::unique_ptr<AudioPluginAudioProcessor> makeProcessor()
    {
        return std::unique_ptr<AudioPluginAudioProcessor> (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
    }

    juce::MemoryBlock save (juce::AudioProcessor& p)
    {
        juce::MemoryBlock state;
        p.getStateInformation (state);
        return state;
    }

    // Saves p and parses the blob back into XML. JUCE returns null when the blob does not hold a
    // valid state.
    std::unique_ptr<juce::XmlElement> savedXml (juce::AudioProcessor& p)
    {
        const auto state = save (p);
        return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    }

    // Produces one-line text so that two saved states can be compared as plain strings.
    juce::String savedText (juce::AudioProcessor& p)
    {
        return savedXml (p)->toString (juce::XmlElement::TextFormat().singleLine());
    }

    // Wraps the XML in the binary form the processor saves, using JUCE's own writer.
    juce::MemoryBlock blobOf (const juce::XmlElement& xml)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (xml, blob);
        return blob;
    }

    // Builds the binary form by hand from raw text, so text that JUCE would not write, or could
    // not parse, still reaches setStateInformation. The layout is a fixed header int, the text
    // length counting its terminating zero, the text, and that zero.
    juce::MemoryBlock blobOf (const juce::String& xmlText)
    {
        const auto text = xmlText.toStdString();
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size() + 1);
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    void load (juce::AudioProcessor& p, const juce::MemoryBlock& blob)
    {
        p.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    // Reads a parameter's normalised value by its position in the processor's parameter list.
    float valueOf (juce::AudioProcessor& p, int index)
    {
        return p.getParameters()[index]->getValue();
    }

    juce::AudioProcessorParameter& parameter (AudioPluginAudioProcessor& p, const char* id)
    {
        return *p.getParameterTree().getParameter (id);
    }

    /** Every parameter away from its default (normalised values on legal steps). */
    void setNonDefaults (AudioPluginAudioProcessor& p)
    {
        const std::pair<const char*, float> values[] {
            { "mode", 0.0f },
            { "fftSize", 5.0f / 9.0f },
            { "hiDPI", 1.0f },
            { "freeze", 1.0f },
            { "drawMode", 1.0f },
            { "floor", 0.5f },
            { "freqScale", 0.0f },
            { "colourMap", 12.0f / 127.0f },
        };

        // Each value goes through setValueNotifyingHost, as a host change would.
        for (const auto& [id, value] : values)
            parameter (p, id).setValueNotifyingHost (value);
    }

    // Each test gets its own FakeSystemFolders, built before the test body and kept for its whole
    // run.
    struct HostState : ::testing::Test
    {
        ravo::test::FakeSystemFolders folders;
    };
} // namespace

// One saved state is loaded into a target whose freeze is off and into another whose freeze is on.
// Every other parameter takes the source's value, freeze keeps the target's own, and the editor
// size, clean view mode and both bounds strings come across.
TEST_F (HostState, SaveThenLoadRestoresParametersSizeAndViewButKeepsFreeze)
{
    auto source = makeProcessor();
    setNonDefaults (*source);
    source->setEditorSize (1200, 660);
    auto& view = source->getUIView();
    view.cleanViewMode = true;
    view.cleanBounds = "0 0 1200 300";
    view.normalBounds = "10 20 1200 660";
    const auto state = save (*source);

    for (const auto freezeBefore : { false, true })
    {
        auto target = makeProcessor();
        parameter (*target, "freeze").setValueNotifyingHost (freezeBefore ? 1.0f : 0.0f);
        load (*target, state);

        // Eight parameters are compared by index, and freeze is recognised by address rather than
        // by position.
        for (int i = 0; i < 8; ++i)
        {
            if (target->getParameters()[i] == &parameter (*target, "freeze"))
                EXPECT_EQ (valueOf (*target, i), freezeBefore ? 1.0f : 0.0f) << "freeze keeps its value";
            else
                EXPECT_EQ (valueOf (*target, i), valueOf (*source, i)) << target->getParameters()[i]->getName (50);
        }

        EXPECT_EQ (target->getEditorWidth(), 1200);
        EXPECT_EQ (target->getEditorHeight(), 660);
        EXPECT_TRUE (target->getUIView().cleanViewMode.get());
        EXPECT_EQ (target->getUIView().cleanBounds.get(), "0 0 1200 300");
        EXPECT_EQ (target->getUIView().normalBounds.get(), "10 20 1200 660");
        EXPECT_TRUE (target->getLockedParameterIds().contains ("freeze"));
    }
}

// A processor left untouched saves a Ravo root with only version and lockedParams, a PARAMS
// element with eight entries, and an empty UIVIEW inside Settings.
TEST_F (HostState, AFreshStateHoldsTheDocumentInItsOrder)
{
    auto p = makeProcessor();
    auto xml = savedXml (*p);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "Ravo");
    EXPECT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->getAttributeName (0), "version");
    EXPECT_EQ (xml->getAttributeValue (0), "1.0.1");
    EXPECT_EQ (xml->getAttributeName (1), "lockedParams");
    EXPECT_EQ (xml->getAttributeValue (1), "freeze");

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "PARAMS");
    EXPECT_EQ (xml->getChildElement (0)->getNumChildElements(), 8);
    EXPECT_EQ (xml->getChildElement (1)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), "<Settings><UIVIEW/></Settings>");

    // Once an editor size is set, its width and height attributes are written between version and
    // lockedParams, and the order of all four is checked.
    p->setEditorSize (900, 500);
    xml = savedXml (*p);
    const juce::StringArray expectedOrder { "version", "pluginEditorWidth", "pluginEditorHeight", "lockedParams" };
    ASSERT_EQ (xml->getNumAttributes(), expectedOrder.size());
    for (int i = 0; i < expectedOrder.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedOrder[i]);
}

// Two loads before any audio block still cause a single reset, counted by resets. The first
// processBlock performs it and the second adds none.
TEST_F (HostState, TwoLoadsResetOnceOnTheNextBlock)
{
    ravo::test::MinimalProcessor source, p;
    const auto state = save (source);
    p.prepareToPlay (48000.0, 16);
    load (p, state);
    load (p, state);

    juce::AudioBuffer<float> buffer (2, 16);
    juce::MidiBuffer midi;
    EXPECT_EQ (p.resets, 0);
    p.processBlock (buffer, midi);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.resets, 1);
}

TEST_F (HostState, TheCurrentPresetTravelsAsAReferenceWithItsDirtyFlag)
{
    auto source = makeProcessor();
    // The preset lies under the user presets folder, so the saved reference names the USER root
    // and the path relative to it.
    const auto preset = source->getPresetsManager().getLocations().userPresetsFolder.getChildFile ("Bass/Deep.cvpreset");
    source->getPresetsManager().setCurrentPreset (preset);

    for (const auto dirty : { true, false })
    {
        source->getPresetsManager().setDirty (dirty);
        const auto xml = savedXml (*source);
        const auto* lastPreset = xml->getChildByName ("lastPreset");
        ASSERT_NE (lastPreset, nullptr);
        // lastPreset must be the root's last child, and its dirty attribute is written as 1 or 0.
        EXPECT_TRUE (lastPreset == xml->getChildElement (xml->getNumChildElements() - 1));
        EXPECT_EQ (lastPreset->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                   juce::String (R"(<lastPreset root="USER" path="Bass/Deep.cvpreset" dirty=")") + (dirty ? "1" : "0") + "\"/>");

        auto target = makeProcessor();
        // The target's flag is first set to the opposite value, so a match after loading shows
        // that the flag was read from the blob.
        target->getPresetsManager().setDirty (! dirty);
        load (*target, blobOf (*xml));
        EXPECT_EQ (target->getPresetsManager().getCurrentPreset(), preset);
        EXPECT_EQ (target->getPresetsManager().isDirty(), dirty);
    }

    // Without "lastPreset" the current preset and the flag stay as they were.
    auto target = makeProcessor();
    target->getPresetsManager().setCurrentPreset (preset);
    target->getPresetsManager().setDirty (true);
    load (*target, save (*makeProcessor()));
    EXPECT_EQ (target->getPresetsManager().getCurrentPreset(), preset);
    EXPECT_TRUE (target->getPresetsManager().isDirty());

    // A reference that points outside its root leaves no current preset.
    load (*target, blobOf (R"(<Ravo><lastPreset root="USER" path="../../../../etc/passwd.cvpreset" dirty="0"/></Ravo>)"));
    // The dirty flag is cleared as well, even though it was set before this load.
    EXPECT_EQ (target->getPresetsManager().getCurrentPreset(), juce::File());
    EXPECT_FALSE (target->getPresetsManager().isDirty());
}

TEST_F (HostState, RootTagsMatchIgnoringCaseAndAForeignStateChangesNothing)
{
    auto source = makeProcessor();
    setNonDefaults (*source);
    source->setEditorSize (1000, 550);
    auto xml = savedXml (*source);

    // Only the letter case of the root tag differs, and the state still loads: the first parameter
    // and the editor width match the source.
    xml->setTagName ("rAVO");
    auto target = makeProcessor();
    load (*target, blobOf (*xml));
    EXPECT_EQ (valueOf (*target, 0), valueOf (*source, 0));
    EXPECT_EQ (target->getEditorWidth(), 1000);

    // Another plug-in's state: not even its locked list or its preset reference comes in.
    xml->setTagName ("OtherPlugin");
    xml->setAttribute ("lockedParams", "mode;floor");
    xml->createNewChildElement ("lastPreset")->setAttribute ("path", "x.cvpreset");
    auto other = makeProcessor();
    // The saved text after the foreign load must equal the text before it, which covers
    // parameters, size, locked list and preset reference at once.
    const auto before = savedText (*other);
    load (*other, blobOf (*xml));
    EXPECT_EQ (savedText (*other), before);
    EXPECT_EQ (other->getLockedParameterIds(), juce::StringArray ({ "freeze" }));

    // A refused state must not schedule a reset on the audio side either.
    ravo::test::MinimalProcessor minimal;
    minimal.prepareToPlay (48000.0, 16);
    load (minimal, blobOf (*xml));
    juce::AudioBuffer<float> buffer (2, 16);
    juce::MidiBuffer midi;
    minimal.processBlock (buffer, midi);
    EXPECT_EQ (minimal.resets, 0) << "nothing was loaded, so nothing to reset";
}

// Partial states apply each element that is present and leave the part of the state belonging to
// each absent element untouched.
TEST_F (HostState, MissingPartsLeaveTheirStateAsItWas)
{
    auto p = makeProcessor();
    setNonDefaults (*p);
    auto& view = p->getUIView();
    view.cleanViewMode = true;
    view.normalBounds = "1 2 300 400";
    const auto colourMap = parameter (*p, "colourMap").getValue();

    // "PARAMS" without "colourMap", and no "Settings" at all.
    load (*p, blobOf (R"(<Ravo><PARAMS><PARAM id="mode" value="1"/></PARAMS></Ravo>)"));
    // colourMap, which is absent from PARAMS, keeps the value setNonDefaults gave it, while mode
    // takes the loaded 1.
    EXPECT_EQ (parameter (*p, "colourMap").getValue(), colourMap);
    EXPECT_EQ (parameter (*p, "mode").getValue(), 1.0f);
    EXPECT_TRUE (view.cleanViewMode.get());

    // "Settings" without "UIVIEW" (a state from before the view state existed): the view state
    // stays, and goes on being saved.
    load (*p, blobOf (R"(<Ravo><Settings other="1"/></Ravo>)"));
    EXPECT_TRUE (view.cleanViewMode.get());
    // The view tree still hangs under the processor's settings tree, and that link is how the
    // cleanBounds change just below reaches the save.
    EXPECT_TRUE (view.tree.getParent() == p->getSettingsTree());
    view.cleanBounds = "5 5 800 200";

    const auto saved = savedXml (*p);
    const auto* savedView = saved->getChildByName ("Settings")->getChildByName ("UIVIEW");
    ASSERT_NE (savedView, nullptr);
    EXPECT_EQ (savedView->getStringAttribute ("NORMAL_BOUNDS"), "1 2 300 400");
    EXPECT_EQ (savedView->getStringAttribute ("CLEAN_BOUNDS"), "5 5 800 200");
    // Attributes of Settings that the loaded state carried, such as other, are saved back too.
    EXPECT_EQ (saved->getChildByName ("Settings")->getStringAttribute ("other"), "1");
}

// With no lockedParams attribute in the blob, freeze is still held at 1 through the load, and
// afterwards the locked list is empty.
TEST_F (HostState, ABlobWithoutLockedParamsStillProtectsFreezeDuringThatLoad)
{
    auto p = makeProcessor();
    parameter (*p, "freeze").setValueNotifyingHost (1.0f);
    load (*p, blobOf (R"(<Ravo><PARAMS><PARAM id="freeze" value="0"/></PARAMS></Ravo>)"));
    EXPECT_EQ (parameter (*p, "freeze").getValue(), 1.0f);
    EXPECT_TRUE (p->getLockedParameterIds().isEmpty());
}

TEST_F (HostState, MalformedBlobsChangeNothingAndLeaveTheProcessorWorking)
{
    const auto good = []
    { return makeProcessor(); }();
    const auto goodText = R"(<?xml version="1.0" encoding="UTF-8"?><Ravo version="1.0.1"><PARAMS><PARAM id="mode" value="0"/></PARAMS></Ravo>)";

    // Returns a copy of blob with bytes 4 to 7, the length field, replaced by length in
    // little-endian order.
    const auto withLength = [] (juce::MemoryBlock blob, juce::uint32 length)
    {
        juce::ByteOrder::littleEndianInt (blob.begin() + 4);
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        blob.copyFrom (&le, 4, 4);
        return blob;
    };

    // 200000 nested opening tags, used by the deeply nested case.
    const auto deep = juce::String::repeatedString ("<a>", 200000);

    // Each case is a named blob that must leave the saved state exactly as it was. The negative
    // length case uses 0x80000000, which is negative when read as a signed 32-bit int. The
    // truncated case keeps 40 bytes but claims 32 of text. The lead-byte case replaces the final
    // zero with 0xf0 and claims 1000 bytes.
    const struct
    {
        const char* name;
        juce::MemoryBlock blob;
    } cases[] {
        { "empty", {} },
        { "8 bytes", juce::MemoryBlock (blobOf (goodText).getData(), 8) },
        { "wrong magic", [&]
          { auto b = blobOf (goodText); b[0] = 'W'; return b; }() },
        { "zero length", withLength (blobOf (goodText), 0) },
        { "negative length", withLength (blobOf (goodText), 0x80000000u) },
        { "not XML", blobOf ("this is not xml") },
        { "truncated XML", [&]
          { auto b = blobOf (goodText); return withLength (juce::MemoryBlock (b.getData(), 40), 32); }() },
        { "invalid UTF-8", blobOf (juce::String (goodText).replace ("mode", "m\xff"
                                                                            "de")) },
        { "UTF-8 lead byte at the very end", [&]
          { auto b = blobOf (goodText); b[(int) b.getSize() - 1] = (char) 0xf0; return withLength (b, 1000); }() },
        { "deeply nested", blobOf ("<Ravo>" + deep) },
        // JUCE's parser expands this entity into itself until the stack runs out.
        { "self-expanding entity", blobOf (R"(<!DOCTYPE Ravo [<!ENTITY a "&xa;">]><Ravo version="&a;"><PARAMS><PARAM id="mode" value="0"/></PARAMS></Ravo>)") },
        // JUCE's parser loops for ever on a processing instruction followed by text in an element.
        { "processing instruction in an element", blobOf (R"(<Ravo><PARAMS><?x y?>text<PARAM id="mode" value="0"/></PARAMS></Ravo>)") },
        { "repeated attribute", blobOf (R"(<Ravo><PARAMS><PARAM id="mode" id="floor" value="0"/></PARAMS></Ravo>)") },
        { "other root tag", blobOf (R"(<Other><PARAMS><PARAM id="mode" value="0"/></PARAMS></Other>)") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh processor with every parameter and the clean view moved away from
        // their defaults, so any partial load would show up in the saved text.
        auto p = makeProcessor();
        setNonDefaults (*p);
        p->getUIView().cleanViewMode = true;
        const auto before = savedText (*p);

        load (*p, c.blob);
        EXPECT_EQ (savedText (*p), before);

        // Still working: a good state loads.
        load (*p, blobOf (goodText));
        EXPECT_EQ (parameter (*p, "mode").getValue(), 0.0f);
    }
}

// Each non-finite spelling is given to floor, followed by a valid mode entry. floor must end
// finite and within 0..1 in both its normalised and raw values, and mode must still load.
TEST_F (HostState, NonFiniteParameterValuesAreDroppedAndTheRestLoads)
{
    for (const auto* bad : { "nan", "NaN", "inf", "-inf", "1e999", "-1e999" })
    {
        SCOPED_TRACE (bad);
        auto p = makeProcessor();
        parameter (*p, "floor").setValueNotifyingHost (0.25f);

        load (*p, blobOf (juce::String (R"(<Ravo><PARAMS><PARAM id="floor" value=")") + bad + R"("/><PARAM id="mode" value="0"/></PARAMS></Ravo>)"));

        const auto floor = parameter (*p, "floor").getValue();
        EXPECT_TRUE (std::isfinite (floor));
        EXPECT_TRUE (floor >= 0.0f && floor <= 1.0f);
        EXPECT_EQ (parameter (*p, "mode").getValue(), 0.0f);
        EXPECT_TRUE (std::isfinite (p->getParameterTree().getRawParameterValue ("floor")->load()));
    }
}

// The load runs on a thread other than the message thread, as a host may do.
TEST_F (HostState, ALoadFromAHostThreadIsSavedAtOnceAndReachesTheViewOnTheMessageThread)
{
    auto source = makeProcessor();
    source->getUIView().cleanBounds = "0 0 1200 300";
    const auto state = save (*source);

    auto p = makeProcessor();
    std::thread ([&]
                 { load (*p, state); })
        .join();

    // Not yet merged: the live tree belongs to the message thread...
    EXPECT_EQ (p->getUIView().cleanBounds.get(), "");
    // ...but a save right away already holds what was loaded.
    std::unique_ptr<juce::XmlElement> saved;
    // The save also runs off the message thread, and its UIVIEW already carries the loaded bounds.
    std::thread ([&]
                 { saved = savedXml (*p); })
        .join();
    EXPECT_EQ (saved->getChildByName ("Settings")->getChildByName ("UIVIEW")->getStringAttribute ("CLEAN_BOUNDS"), "0 0 1200 300");

    // Running the message loop lets the pending merge reach the live view tree.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (p->getUIView().cleanBounds.get(), "0 0 1200 300");
}
