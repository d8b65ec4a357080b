#pragma once

// The maker's update service played on this machine: a plain HTTP server on a loopback port
// that answers each page with what the test chose and remembers the requests it got.

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

namespace cv::testing
{
    class LocalUpdateService : private juce::Thread
    {
    public:
        struct Reply
        {
            juce::String body;
            int status = 200;
            bool stall = false; // accept the request and never answer
        };

        LocalUpdateService()
            : juce::Thread ("LocalUpdateService")
        {
            listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~LocalUpdateService() override
        {
            stopThread (5000);
        }

        /** The address the processor gives as its release notes. */
        juce::String getBaseURL() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/releaseNotes/test"; }

        /** The reply for requests whose path ends with the page name; others get 404. */
        void setReply (const juce::String& page, Reply reply)
        {
            const juce::ScopedLock sl (lock);
            replies[page] = std::move (reply);
        }

        /** The requests so far, each its request line and header lines. */
        juce::StringArray getRequests() const
        {
            const juce::ScopedLock sl (lock);
            return requests;
        }

        int countRequestsFor (const juce::String& page) const
        {
            int count = 0;

            for (const auto& request : getRequests())
                count += request.upToFirstOccurrenceOf ("\r\n", false, false).contains ("/" + page + " ") ? 1 : 0;

            return count;
        }

    private:
        void run() override
        {
            while (! threadShouldExit())
            {
                if (listener.waitUntilReady (true, 20) != 1)
                    continue;

                std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

                if (connection == nullptr)
                    continue;

                const auto request = readRequest (*connection);
                const auto path = request.upToFirstOccurrenceOf ("\r\n", false, false).fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

                Reply reply { "not found", 404 };
                {
                    const juce::ScopedLock sl (lock);
                    requests.add (request);

                    for (const auto& [page, r] : replies)
                        if (path.endsWith ("/" + page))
                            reply = r;
                }

                if (reply.stall)
                {
                    stalled.push_back (std::move (connection)); // closed when the service goes
                    continue;
                }

                const auto body = reply.body.toStdString();
                const auto head = "HTTP/1.1 " + juce::String (reply.status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
                                  + juce::String ((int) body.size()) + "\r\nConnection: close\r\n\r\n";
                connection->write (head.toRawUTF8(), (int) head.getNumBytesAsUTF8());
                connection->write (body.data(), (int) body.size());
            }
        }

        static juce::String readRequest (juce::StreamingSocket& connection)
        {
            juce::MemoryOutputStream text;

            while (! text.toString().contains ("\r\n\r\n") && connection.waitUntilReady (true, 2000) == 1)
            {
                char c[512];
                const auto n = connection.read (c, (int) sizeof (c), false);

                if (n <= 0)
                    break;

                text.write (c, (size_t) n);
            }

            return text.toString();
        }

        juce::StreamingSocket listener;
        std::vector<std::unique_ptr<juce::StreamingSocket>> stalled;
        juce::CriticalSection lock;
        std::map<juce::String, Reply> replies;
        juce::StringArray requests;
    };
} // namespace cv::testing
