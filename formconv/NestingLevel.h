// One level of objects, lists or collections, open for the guard's lifetime:
// the reader and the text converter count their depth with it, so that too
// deep an input fails clearly instead of exhausting the stack.
#pragma once

#include "ValueTag.h"

namespace formconv {

class TNestingLevel {
public:
    // Opening a level deeper than MaxNestingDepth calls fail, which raises
    // the reader's or the converter's own error.
    template <class Fail>
    TNestingLevel(int& depth, Fail&& fail) : depth_(depth)
    {
        if (depth_ == MaxNestingDepth)
            fail();
        ++depth_;
    }
    ~TNestingLevel() { --depth_; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    int& depth_;
};

}  // namespace formconv
