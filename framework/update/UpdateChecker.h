#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace cv::pluginCore
{
    class PluginProcessor;

    /** Asks the maker's web service, on its own thread "Web Updater", whether a newer release
        exists, or fetches the latest release's change log, and reports on the message thread.

        One run per startThread(); the editor decides when to run and in which mode. The answers
        are untrusted: an answer that fails, is too large or does not parse changes nothing, so
        it never reports a newer release. Deleting the checker cancels a request in flight and
        reports nothing.
    */
    class UpdateChecker : public juce::Thread
        , private juce::AsyncUpdater
    {
    public:
        struct Version
        {
            int major = 0, minor = 0, patch = 0, beta = 0;
            bool isBeta = false;

            /** major x 10000 + minor x 1000 + patch x 100 + beta, where a release has beta 99,
                so a beta ranks below its release. 64-bit, so no answer can overflow it.
            */
            juce::int64 getVersionNumber() const noexcept;
        };

        struct Listener
        {
            virtual ~Listener() = default;
            virtual void versionCheckFinished (UpdateChecker&, bool newVersionAvailable, juce::int64 releaseDateMs) = 0;
            virtual void changeLogReceived (UpdateChecker&, const juce::String& changeLog) = 0;
        };

        explicit UpdateChecker (PluginProcessor&);
        ~UpdateChecker() override;

        void addListener (Listener* l) { listeners.add (l); }
        void removeListener (Listener* l) { listeners.remove (l); }

        /** Message thread, before startThread(): where the two pages are found. */
        void setBaseURL (const juce::URL& url) { baseURL = url; }
        /** Message thread, before startThread(): the next run fetches the change log. */
        void setChangeLogMode (bool shouldFetchChangeLog) noexcept { changeLogMode = shouldFetchChangeLog; }
        /** Tests shorten the connection time-out. */
        void setConnectionTimeout (int milliseconds) noexcept { connectionTimeoutMs = milliseconds; }

        /** The "User-Agent" text the requests carry. */
        juce::String getUserAgent() const;

        /** "1.0.1", "1.0.1 beta 3", "2.1": missing numbers are 0, a release has beta 99. */
        static Version parseVersion (const juce::String& text);

        // Results of the last run; read them on the message thread once it has reported.
        const Version& getLatestVersion() const noexcept { return latestVersion; }
        bool isNewVersionAvailable() const noexcept { return newVersionAvailable; }
        juce::int64 getReleaseDate() const noexcept { return releaseDate; }
        const juce::String& getChangeLog() const noexcept { return changeLog; }

        static constexpr int defaultConnectionTimeoutMs = 4000;
        static constexpr int stopTimeoutMs = 15000;

    private:
        void run() override;
        void handleAsyncUpdate() override;

        void requestVersion();
        void requestChangeLog();
        /** The body of a GET of the page, or nothing when the request failed, was cancelled or
            the body is larger than maxBytes.
        */
        std::optional<juce::String> fetch (const juce::String& page, int maxBytes);

        juce::PluginHostType hostType;
        PluginProcessor& processor;
        juce::ListenerList<Listener> listeners;
        juce::URL baseURL;
        Version currentVersion;
        Version latestVersion;
        bool newVersionAvailable = false;
        juce::int64 releaseDate = 0;
        juce::String changeLog;
        bool changeLogMode = false;
        int connectionTimeoutMs = defaultConnectionTimeoutMs;

        // The request in flight, so that the destructor can cancel a blocking connect or read.
        juce::CriticalSection streamLock;
        juce::WebInputStream* activeStream = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
    };
} // namespace cv::pluginCore
