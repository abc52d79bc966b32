// Conditions and postfix expressions of constraint records.

#include "common/CstEvaluator.h"

#include <cstring>
#include <vector>

namespace {

// A fixed field may be full without a NUL; never read past it.
std::string sField(const char (&field)[64])
{
    return std::string(field, strnlen(field, sizeof field));
}

bool bCompareIntegers(int32_t op, int32_t s, int32_t n)
{
    switch (op) {
    case kCstOpEqual:
        return s == n;
    case kCstOpNotEqual:
        return s != n;
    case kCstOpLess:
        return s < n;
    case kCstOpGreater:
        return s > n;
    case kCstOpLessEqual:
    case kCstOpLessEqualToo:
        return s <= n;
    case kCstOpGreaterEqual:
    case kCstOpGreaterEqualToo:
        return s >= n;
    default:
        return false;
    }
}

} // namespace

bool bCstConditionHolds(const CstCondition& condition, CstValueSource& source)
{
    std::string key = sField(condition.key);
    std::string text;
    bool hasText = source.bGetTextValue(key.c_str(), &text);
    int32_t s = hasText ? -1 : source.iGetIntegerValue(key.c_str());
    if (s != -1)
        return bCompareIntegers(condition.op, s, condition.number);
    // Without an integer only equality is decided, on the text.
    std::string value = sField(condition.value);
    if (condition.op == kCstOpEqual)
        return hasText && text == value;
    if (condition.op == kCstOpNotEqual)
        return hasText && text != value;
    return false;
}

bool bCstExpressionHolds(const bool* marks, int markCount, const int32_t* tokens, int tokenCount)
{
    auto mark = [&](int32_t index) { return index >= 0 && index < markCount && marks[index]; };
    bool accumulator = markCount > 0 && marks[0];
    if (!tokens || tokenCount <= 0 || tokens[0] == kCstTokenEnd)
        return accumulator;

    bool right = false;
    bool loadNext = true;
    std::vector<bool> saved;
    int count = tokenCount < kCstMaxTokens ? tokenCount : kCstMaxTokens;
    for (int i = 0; i < count; ++i) {
        int32_t token = tokens[i];
        if (token >= 0 && token <= 99) {
            if (loadNext) {
                accumulator = mark(token);
                loadNext = false;
            } else {
                right = mark(token);
            }
        } else if (token < 0 || token <= 999) {
            return false;
        } else if (token == kCstTokenAnd) {
            accumulator = accumulator && right;
        } else if (token == kCstTokenOr) {
            accumulator = accumulator || right;
        } else if (token == kCstTokenPush) {
            if (static_cast<int>(saved.size()) >= kCstMaxStack)
                return false;
            saved.push_back(accumulator);
            loadNext = true;
        } else if (token == kCstTokenPop) {
            right = !saved.empty() && saved.back();
            if (!saved.empty())
                saved.pop_back();
        } else if (token == kCstTokenEnd) {
            break;
        }
    }
    return accumulator;
}

bool bCstConditionsHold(const CstCondition* const* conditions, int count, const int32_t* tokens,
                        int tokenCount, CstValueSource& source)
{
    int m = count < 0 ? 0 : (count > kCstMaxConditions ? kCstMaxConditions : count);
    bool marks[kCstMaxConditions] = {};
    for (int i = 0; i < m; ++i) {
        if (!conditions || !conditions[i])
            return false;
        marks[i] = bCstConditionHolds(*conditions[i], source);
    }
    return bCstExpressionHolds(marks, m, tokens, tokenCount);
}

bool bCstStaticRecordHolds(const CstDefinition& record, CstValueSource& source)
{
    const CstCondition* pointers[kCstMaxConditions];
    int m = 0;
    int limit = record.conditionCount;
    if (limit > kCstMaxConditions)
        limit = kCstMaxConditions;
    if (record.conditions) {
        while (m < limit && record.conditions[m].op != kCstOpEnd) {
            pointers[m] = &record.conditions[m];
            ++m;
        }
    }
    return bCstConditionsHold(pointers, m, record.tokens, record.tokenCount, source);
}
