// SPDX-License-Identifier: GPL-3.0-or-later
// The hint of a first start: "ESC: menu" on the bottom text row of the page being drawn, while
// menu_hint is 1 (until the first key).
#pragma once

namespace zq {

void WriteMenuHint();

}  // namespace zq
