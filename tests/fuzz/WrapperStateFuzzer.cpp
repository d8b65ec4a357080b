// Feeds arbitrary bytes to the built VST3 as a host hands it a project's chunk, through the
// component's IComponent::setState: JUCE's wrapper takes its own trailer off, then the
// processor's loader reads the rest. The component must keep working afterwards.

#include "FuzzTarget.h"
#include "common/IsolatedEnvironment.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <dlfcn.h>

#include <cstring>
#include <iostream>

namespace Steinberg::Vst
{
    DEF_CLASS_IID (IComponent)
} // namespace Steinberg::Vst

namespace
{
    using namespace Steinberg;
    using ravo::fuzz::check;
    using ravo::fuzz::fixture;

    struct Fixture
    {
        Fixture()
        {
            ravo::test::keepWebRequestsOnThisMachine();

            // Kept loaded to the end: the plug-in's static objects outlive this fixture.
            auto* module = dlopen (RAVO_VST3_MODULE, RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr)
            {
                std::cerr << dlerror() << "\n";
                check (false);
            }

            using FactoryFunction = IPluginFactory* (*) ();
            auto* getFactory = reinterpret_cast<FactoryFunction> (dlsym (module, "GetPluginFactory"));
            check (getFactory != nullptr);
            auto* factory = getFactory();
            check (factory != nullptr);

            for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
            {
                PClassInfo info;
                if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                    factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
            }

            check (component != nullptr);
            check (component->initialize (nullptr) == kResultOk);
        }

        // A private home and temporary folder, so a fuzzing run never touches the user's settings or
        // presets, nor another run's files.
        ravo::test::PrivateRunFolder folder;
        Vst::IComponent* component = nullptr;
    };

    constexpr auto identifier = "JUCEPrivateData";

    IPtr<MemoryStream> savedState()
    {
        auto stream = owned (new MemoryStream());
        check (fixture<Fixture>().component->getState (stream) == kResultOk);
        return stream;
    }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fixture<Fixture>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* component = fixture<Fixture>().component;
    auto chunk = owned (new MemoryStream (const_cast<uint8_t*> (data), (TSize) size));
    component->setState (chunk);

    // Whatever came in, the component still saves a state with the wrapper's trailer, which it
    // takes back. (Not byte for byte: the plug-in's message thread, running beside this one,
    // may still be merging the view state of the chunk before.)
    auto saved = savedState();
    const auto identifierSize = std::strlen (identifier);
    check (saved->getSize() > (TSize) identifierSize);
    check (std::memcmp (saved->getData() + saved->getSize() - identifierSize, identifier, identifierSize) == 0);
    saved->seek (0, IBStream::kIBSeekSet, nullptr);
    check (component->setState (saved) == kResultTrue);

    return 0;
}
