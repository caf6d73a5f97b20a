#pragma once

namespace quarnel {

// What a published page shows of an event its calendar marks private (CLASS:PRIVATE or
// CLASS:CONFIDENTIAL): nothing, its time (or its day, all day) without any text, or the
// event as it is. The events library applies it; the settings keep it with the events list.
enum class PrivateEvents { Hide, Busy, Show };

}  // namespace quarnel
