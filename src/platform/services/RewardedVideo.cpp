/*
 * Turns results into words and back; parsing compares with AdResultName's own output, exactly and
 * case included, so both directions share one spelling.
 */
#include "platform/services/RewardedVideo.h"

namespace pm {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::FINISHED:
            return "finished";
        case AdResult::SKIPPED:
            return "skipped";
        case AdResult::FAILED:
            return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

std::optional<AdResult> ParseAdResult(std::string_view name) {
    for (AdResult r : {AdResult::FINISHED, AdResult::SKIPPED, AdResult::FAILED})
        if (name == AdResultName(r)) return r;
    return std::nullopt;
}

}  // namespace pm
