/*
 * Matches a name against a pattern in one loop, without recursion, remembering only the latest
 * star.
 */
#include "platform/Wildcard.h"

namespace {
bool sameCharacter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }
} // namespace

// Greedy matching that returns to the last "*" on a mismatch: linear in practice, never exponential.
bool matchesWildcard(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0;
    qsizetype starAt = -1, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || sameCharacter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // The star takes in one more character and matching restarts behind it: for "aab" and
            // "*ab" the second "a" fails against "b", so the star takes the first "a" and "ab"
            // then fits.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so an empty name fits "*" but not "?".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
