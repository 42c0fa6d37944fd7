#pragma once
// The learner's names of the kinds 1..20, as the launcher's list, the kind pictures, the guide
// pages and the exported history show them. Header only (UTF-8 text), so the content generators
// use the same names as the program.

#include <array>
#include <cstdint>
#include <string_view>

namespace lumetra {

inline constexpr std::array<std::string_view, 20> kKindNames = {
    "イメージトレーニング",  // 1
    "眼筋トレーニング",      // 2
    "視野拡大フレーム",      // 3
    "分散把握トレーニング",  // 4
    "チェイス読み",          // 5
    "ラインキャッチ",        // 6
    "ブロック読み",          // 7
    "数字サーチ",            // 8
    "脳力トレーニング",      // 9
    "集中力トレーニング",    // 10
    "集中スムーズ読み",      // 11
    "スムーズ読み（入門）",  // 12
    "スムーズ読み",          // 13
    "ページキャッチ",        // 14
    "３行読み",              // 15
    "疑似読書トレーニング",  // 16
    "変速読み",              // 17
    "３ベース読み",          // 18
    "高速リスニング",        // 19
    "読書速度テスト",        // 20
};

// The name of kind 1..20; empty for any other kind.
constexpr std::string_view KindName(int32_t kind) {
    return kind >= 1 && kind <= 20 ? kKindNames[static_cast<size_t>(kind - 1)] : std::string_view();
}

}  // namespace lumetra
