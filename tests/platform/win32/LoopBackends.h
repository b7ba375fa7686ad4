// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include "platform/core/PlainBackend.h"
#include "platform/core/Win32LoopBackend.h"

// The loop backends of a thread without a desktop that the message loop tests run on.
using LoopBackends = testing::Types<core::PlainBackend, core::Win32LoopBackend>;
