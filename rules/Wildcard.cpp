/*
 * Splits a mask list at its semicolons and tries the patterns in turn until one fits the whole
 * name.
 */
#include "rules/Wildcard.h"

// Greedy matching that returns to the last "*" on a mismatch: linear in practice, never exponential.
bool matchesWildcard(std::u16string_view name, std::u16string_view pattern, FoldCase fold)
{
    size_t n = 0, p = 0, resumeAt = 0;
    size_t starAt = std::u16string_view::npos;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::u16string_view::npos) {
            // The last star takes one more character and matching restarts behind it: "*ab" on
            // "aab" fails at the second "a", then succeeds from index 1.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may be left.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool matchesMask(std::u16string_view name, std::u16string_view mask, FoldCase fold)
{
    while (!mask.empty()) {
        const size_t end = mask.find(u';');
        const std::u16string_view pattern = mask.substr(0, end);
        // An empty pattern, as between two semicolons, is skipped, since it would match an empty
        // name.
        if (!pattern.empty() && matchesWildcard(name, pattern, fold))
            return true;
        if (end == std::u16string_view::npos)
            break;
        mask.remove_prefix(end + 1);
    }
    return false;
}
