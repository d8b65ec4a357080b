// The lists a VST3 host or validator reads straight from the plug-in's interfaces.

#include "HostedPlugin.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

using namespace ravo::test;
using namespace Steinberg;

namespace
{
    // Builds a juce::String from a VST3 String128, which is a null-terminated array of UTF-16 code
    // units, by reading its elements as JUCE's UTF-16 character type, so a zero-filled array reads
    // as an empty name.
    juce::String toString (const Vst::String128 text)
    {
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }
} // namespace

TEST (HostConformance, UnitAndProgramListsHaveNamedEntries)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    Vst::IUnitInfo* units = nullptr;
    // On success queryInterface adds a reference to the unit interface, and the release call after
    // the loops gives it back; every unit and program list below is read through this one pointer.
    ASSERT_EQ (component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)), kResultOk);
    ASSERT_NE (units, nullptr);

    ASSERT_GE (units->getUnitCount(), 1);
    // The loop asks again for the unit count on each pass, and every unit index must answer
    // kResultOk with a non-empty name; the index goes into the failure message so the unnamed unit
    // can be found.
    for (int32 i = 0; i < units->getUnitCount(); ++i)
    {
        Vst::UnitInfo info {};
        ASSERT_EQ (units->getUnitInfo (i, info), kResultOk);
        EXPECT_TRUE (toString (info.name).isNotEmpty()) << "unit " << i;
    }

    // Having no program lists passes, but any list that is reported must be named and must hold at
    // least one program.
    for (int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Vst::ProgramListInfo listInfo {};
        ASSERT_EQ (units->getProgramListInfo (list, listInfo), kResultOk);
        EXPECT_TRUE (toString (listInfo.name).isNotEmpty()) << "program list " << list;
        EXPECT_GE (listInfo.programCount, 1);

        for (int32 program = 0; program < listInfo.programCount; ++program)
        {
            Vst::String128 name {};
            // The program name is looked up by the list's own id from its info rather than by the
            // loop position, so lists whose ids differ from their positions are still read
            // correctly.
            ASSERT_EQ (units->getProgramName (listInfo.id, program, name), kResultOk);
            EXPECT_TRUE (toString (name).isNotEmpty()) << "program " << program << " of list " << list;
        }
    }

    units->release();
}

TEST (HostConformance, BusArrangementsMatchTheLayoutRules)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    // Exactly one audio bus in each direction and no event buses in either direction, so the
    // plug-in reports no MIDI input or output.
    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 1);
    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 0);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);

    Vst::BusInfo info {};
    ASSERT_EQ (component->getBusInfo (Vst::kAudio, Vst::kInput, 0, info), kResultOk);
    EXPECT_EQ (info.channelCount, 2);
    EXPECT_EQ (toString (info.name), "Input");
    // The same info struct is reused, so this call overwrites the input's name; the output's
    // channel count is not checked.
    ASSERT_EQ (component->getBusInfo (Vst::kAudio, Vst::kOutput, 0, info), kResultOk);
    EXPECT_EQ (toString (info.name), "Output");
}
