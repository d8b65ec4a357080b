/*
 * Makes one update request per thread start. run() fetches either the change log or, after a short
 * pause, the version page, then hands over to the message thread through the async updater, where
 * handleAsyncUpdate() tells the listeners. Both requests go through fetch(), which accepts only
 * 2xx answers within a size cap. It registers its stream under streamLock so that the destructor
 * can cancel it. Results sit in plain members that the worker writes and the message thread reads
 * after the report; changeLogMode picks the request and is cleared once a change log is reported.
 */
#include "UpdateChecker.h"

#include "UpdateProtocol.h"
#include "UpdateSchedule.h"
#include "framework/processor/PluginProcessor.h"

namespace cv::pluginCore
{
    juce::int64 UpdateChecker::Version::getVersionNumber() const noexcept
    {
        // For "1.2.3": 10000 + 2000 + 300 + 99 = 12399; for "1.2.3 beta 4": 12304.
        return (juce::int64) major * 10000 + (juce::int64) minor * 1000 + (juce::int64) patch * 100 + beta;
    }

    UpdateChecker::Version UpdateChecker::parseVersion (const juce::String& text)
    {
        Version version;
        auto numbers = text;

        // The match ignores case, so "BETA" counts too. The beta number is read after the four
        // letters, and the dotted numbers come from the text before them.
        if (const auto betaStart = text.indexOfIgnoreCase ("beta"); betaStart >= 0)
        {
            version.isBeta = true;
            // getIntValue gives 0 where no digits follow, so "1.0 beta" has beta 0.
            version.beta = text.substring (betaStart + 4).trim().getIntValue();
            numbers = text.substring (0, betaStart);
        }
        else
        {
            version.beta = 99;
        }

        // Splits on dots, except inside double quotes. An index past the end gives an empty
        // string, so a missing number reads 0: "2.1" has patch 0.
        const auto parts = juce::StringArray::fromTokens (numbers.trim(), ".", "\"");
        version.major = parts[0].getIntValue();
        version.minor = parts[1].getIntValue();
        version.patch = parts[2].getIntValue();
        return version;
    }

    //==============================================================================
    UpdateChecker::UpdateChecker (PluginProcessor& p)
        : juce::Thread ("Web Updater")
        , processor (p)
        , currentVersion (parseVersion (p.getVersionString()))
    {
    }

    // The order matters. fetch() checks threadShouldExit under streamLock before it registers a
    // stream, so any stream is either cancelled here or never connected. notify() ends run()'s
    // pause early.
    UpdateChecker::~UpdateChecker()
    {
        signalThreadShouldExit();
        notify();

        {
            const juce::ScopedLock sl (streamLock);

            if (activeStream != nullptr)
                activeStream->cancel();
        }

        // Waits up to 15 s for a connect or read that the cancel has not yet ended.
        stopThread (stopTimeoutMs);
        // Drops a report the thread may have triggered just before it stopped, so listeners hear
        // nothing from a checker being deleted.
        cancelPendingUpdate();
    }

    juce::String UpdateChecker::getUserAgent() const
    {
        return UpdateProtocol::makeUserAgent (processor.getName(),
                                              processor.getVersionString(),
                                              hostType.getHostDescription(),
                                              UpdateProtocol::getOperatingSystemName (juce::SystemStats::getOperatingSystemType()));
    }

    //==============================================================================
    void UpdateChecker::run()
    {
        if (changeLogMode)
        {
            requestChangeLog();
        }
        else
        {
            // A short pause first, so that opening an editor is not slowed by the request.
            for (int i = 0; i < 49; ++i)
            {
                if (threadShouldExit())
                    return;

                // 49 waits of 5 ms, about a quarter of a second, each ended early by the
                // destructor's notify().
                wait (5);
            }

            requestVersion();
            // A failed request leaves latestVersion as it was; at first it is all zero, number 0.
            newVersionAvailable = currentVersion.getVersionNumber() < latestVersion.getVersionNumber();
        }

        // No report once deletion has asked the thread to exit.
        if (! threadShouldExit())
            triggerAsyncUpdate();
    }

    void UpdateChecker::requestVersion()
    {
        if (const auto answer = fetch (UpdateProtocol::versionPage, UpdateProtocol::maxVersionAnswerBytes))
        {
            const auto pairs = UpdateProtocol::parseAnswerPairs (*answer);
            // The defaults cover missing keys: a release date of 0, and version "0.0.0", which
            // parses as a release with number 99.
            releaseDate = UpdateSchedule::parseTime (pairs.getValue ("winReleaseDate", "0"));
            latestVersion = parseVersion (pairs.getValue ("winVersion", "0.0.0"));
        }
    }

    void UpdateChecker::requestChangeLog()
    {
        if (const auto answer = fetch (UpdateProtocol::changeLogPage, UpdateProtocol::maxChangeLogBytes))
            changeLog = UpdateProtocol::isMissingPage (*answer) ? juce::String() : *answer;
    }

    std::optional<juce::String> UpdateChecker::fetch (const juce::String& page, int maxBytes)
    {
        if (threadShouldExit() || baseURL.isEmpty())
            return {};

        // false makes this a GET; nothing connects until stream.connect().
        juce::WebInputStream stream (baseURL.getChildURL (page), false);
        stream.withExtraHeaders ("User-Agent: " + getUserAgent() + "\r\n")
            .withConnectionTimeout (connectionTimeoutMs)
            .withNumRedirectsToFollow (5);

        {
            const juce::ScopedLock sl (streamLock);

            // Checked under the lock: the destructor asks to exit before it cancels.
            if (threadShouldExit())
                return {};

            // This points at a local stream, so it is cleared under the lock before fetch()
            // returns.
            activeStream = &stream;
        }

        const auto body = [&]() -> std::optional<juce::String>
        {
            // connect() blocks; the destructor's cancel() makes it return false.
            if (! stream.connect (nullptr) || stream.isError() || threadShouldExit())
                return {};

            // An error page is no answer, whatever its text says.
            if (const auto status = stream.getStatusCode(); status < 200 || status > 299)
                return {};

            juce::MemoryOutputStream data;

            while (! stream.isExhausted() && ! threadShouldExit())
            {
                char buffer[4096];
                const auto numRead = stream.read (buffer, (int) sizeof (buffer));

                if (numRead < 0 || stream.isError())
                    return {};

                if (numRead == 0)
                    break;

                // Checked before writing, so no more than maxBytes is ever kept. With the
                // 16384-byte version cap, a 16385-byte body fails on its last chunk.
                if (data.getDataSize() + (size_t) numRead > (size_t) maxBytes)
                    return {};

                data.write (buffer, (size_t) numRead);
            }

            if (threadShouldExit())
                return {};

            // JUCE reads a byte-order mark if there is one, otherwise UTF-8.
            return juce::String::createStringFromData (data.getData(), (int) data.getDataSize());
        }();

        // The lambda has returned by now, so once this is cleared the destructor finds nothing to
        // cancel.
        const juce::ScopedLock sl (streamLock);
        activeStream = nullptr;
        return body;
    }

    void UpdateChecker::handleAsyncUpdate()
    {
        if (changeLogMode)
        {
            // Cleared before the listeners run, so the next run checks the version unless the
            // editor asks for the log again.
            changeLogMode = false;
            listeners.call ([this] (Listener& l)
                            { l.changeLogReceived (*this, changeLog); });
        }
        else
        {
            listeners.call ([this] (Listener& l)
                            { l.versionCheckFinished (*this, newVersionAvailable, releaseDate); });
        }
    }
} // namespace cv::pluginCore
