// Conditions and postfix expressions of constraint records.

#include "common/CstEvaluator.h"

#include <cstdio>
#include <cstring>

namespace {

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

CstCondition CstMakeCondition(const char* key, const char* value, int32_t number, int32_t op)
{
    // Zeroing first leaves no undefined bytes behind a short text; snprintf then cuts and
    // terminates, and a null pointer becomes the empty string.
    CstCondition condition{};
    std::snprintf(condition.key, sizeof condition.key, "%s", key ? key : "");
    std::snprintf(condition.value, sizeof condition.value, "%s", value ? value : "");
    condition.number = number;
    condition.op = op;
    return condition;
}

std::string_view sCstFieldView(const char (&field)[64])
{
    // Never read past the field.
    return std::string_view(field, strnlen(field, sizeof field));
}

std::string sCstField(const char (&field)[64])
{
    return std::string(sCstFieldView(field));
}

bool CstValueSource::bGetTextView(const char* key, std::string_view* out)
{
    // On a miss out is left alone, so callers must test the result before using the view.
    if (!bGetTextValue(key, &mText))
        return false;
    *out = mText;
    return true;
}

bool bCstCompareValues(int32_t op, int32_t number, std::string_view value, bool hasText,
                       std::string_view text, int32_t integer)
{
    // Text switches the integer comparison off even when it looks like a number: text "3" with
    // kCstOpLess and number 5 does not hold, but integer 3 does. An integer of -1 counts as none.
    int32_t s = hasText ? -1 : integer;
    if (s != -1)
        return bCompareIntegers(op, s, number);
    // Without an integer only equality is decided, on the text.
    if (op == kCstOpEqual)
        return hasText && text == value;
    if (op == kCstOpNotEqual)
        return hasText && text != value;
    return false;
}

bool bCstConditionHoldsFor(const CstCondition& condition, bool hasText, std::string_view text,
                           int32_t integer)
{
    return bCstCompareValues(condition.op, condition.number, sCstFieldView(condition.value),
                             hasText, text, integer);
}

bool bCstConditionHolds(const CstCondition& condition, CstValueSource& source)
{
    // One byte more than the field, because a full field has 64 characters and no NUL, while the
    // source expects a terminated key.
    char key[sizeof condition.key + 1];
    std::string_view keyText = sCstFieldView(condition.key);
    memcpy(key, keyText.data(), keyText.size());
    key[keyText.size()] = '\0';
    std::string_view text;
    bool hasText = source.bGetTextView(key, &text);
    // The integer is asked for only without text. This also keeps the view valid, as a further
    // call on the source could overwrite its buffer.
    int32_t integer = hasText ? -1 : source.iGetIntegerValue(key);
    return bCstConditionHoldsFor(condition, hasText, text, integer);
}

// Works with an accumulator, a right operand and a stack of saved accumulators. For (c0 or c1) and
// (c2 or c3) the tokens are 0 1 1004 1017 2 3 1004 1018 1003: the push saves the first result, the
// pop brings it back as the right operand, and the final 1003 joins the two.
bool bCstExpressionHolds(const bool* marks, int markCount, const int32_t* tokens, int tokenCount,
                         CstDialect dialect)
{
    auto mark = [&](int32_t index) { return index >= 0 && index < markCount && marks[index]; };
    // Condition 0 alone decides when there is no expression; with no conditions the result is
    // false.
    bool accumulator = markCount > 0 && marks[0];
    if (!tokens || tokenCount <= 0 || tokens[0] == kCstTokenEnd)
        return accumulator;

    bool right = false;
    // Set at the start and after a push: the next condition then opens a new group in the
    // accumulator instead of becoming the right operand.
    bool loadNext = true;
    bool saved[kCstMaxStack];
    int depth = 0;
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
            if (depth >= kCstMaxStack)
                return false;
            saved[depth++] = accumulator;
            loadNext = true;
        } else if (token == kCstTokenPop) {
            // The accumulator keeps the inner group's result; the saved outer one becomes the
            // right operand for the operator that follows.
            if (depth > 0)
                right = saved[--depth];
            else if (dialect == CstDialect::Tray)
                right = false;
        } else if (token == kCstTokenNot && dialect == CstDialect::Leafwise) {
            accumulator = !accumulator;
        } else if (token == kCstTokenEnd) {
            break;
        }
    }
    return accumulator;
}

bool bCstConditionsHold(const CstCondition* const* conditions, int count, const int32_t* tokens,
                        int tokenCount, CstValueSource& source, CstDialect dialect)
{
    int m = count < 0 ? 0 : (count > kCstMaxConditions ? kCstMaxConditions : count);
    bool marks[kCstMaxConditions] = {};
    for (int i = 0; i < m; ++i) {
        if (!conditions || !conditions[i])
            return false;
        // Each condition is looked up before the expression runs, including ones that no token
        // names.
        marks[i] = bCstConditionHolds(*conditions[i], source);
    }
    return bCstExpressionHolds(marks, m, tokens, tokenCount, dialect);
}

bool bCstStaticRecordHolds(const CstDefinition& record, CstValueSource& source)
{
    const CstCondition* pointers[kCstMaxConditions];
    int m = 0;
    // The count is an int8_t and can reach 127, beyond the pointer array, hence the clamp.
    int limit = record.conditionCount;
    if (limit > kCstMaxConditions)
        limit = kCstMaxConditions;
    if (record.conditions) {
        // The limit is tested first, so no entry past conditionCount is read when the array lacks
        // an end mark.
        while (m < limit && record.conditions[m].op != kCstOpEnd) {
            pointers[m] = &record.conditions[m];
            ++m;
        }
    }
    // Uses the default tray dialect. As that has no negation, a record without conditions never
    // holds.
    return bCstConditionsHold(pointers, m, record.tokens, record.tokenCount, source);
}
