// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Sets or unsets an environment variable for the life of the object and then puts back
// what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const char* name, const char* value);

    const char* name_;
    std::string old_;
    bool had_ = false;
};
