#pragma once

#include <memory>
#include <optional>

namespace cv::pluginCore::platform
{
    /** Which process owns the window in front: what the host-focus detector needs from the
        system. Tests replace it to steer the detector.
    */
    class ForegroundProcessQuery
    {
    public:
        using ProcessId = long;

        virtual ~ForegroundProcessQuery() = default;

        /** The process that owns the window in front, or nothing when that cannot be known
            (no window in front, no window manager that says so, a window without an owner).
        */
        virtual std::optional<ProcessId> getForegroundProcessId() = 0;

        virtual ProcessId getCurrentProcessId() = 0;

        /** The query for this system's windowing layer. */
        static std::unique_ptr<ForegroundProcessQuery> createDefault();
    };
} // namespace cv::pluginCore::platform
