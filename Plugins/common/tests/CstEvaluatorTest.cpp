// Condition operators, postfix expressions and static records of constraint tables.

#include "common/CstEvaluator.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Text values and integers as a print-settings lookup would give them; a key in neither
// map answers missingInteger (the Tray engine's 0, panekit's -1).
class MapSource : public CstValueSource
{
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, int32_t> integers;
    int32_t missingInteger = 0;
    // False leaves *out unwritten and means that the key has no text; the condition is then
    // compared by its integer.
    bool bGetTextValue(const char* key, std::string* out) override
    {
        auto it = texts.find(key);
        if (it == texts.end())
            return false;
        *out = it->second;
        return true;
    }
    // An absent key is not an error here: the caller gets missingInteger and cannot tell it from a
    // stored value of the same number.
    int32_t iGetIntegerValue(const char* key) override
    {
        auto it = integers.find(key);
        return it == integers.end() ? missingInteger : it->second;
    }
};

CstCondition condition(const char* key, const char* value, int32_t number, int32_t op)
{
    return CstMakeCondition(key, value, number, op);
}

// One row: marks[i] is the outcome of condition i, tokens combine them, and the two flags are the
// results expected in each dialect.
struct ExpressionCase
{
    const char* name;
    std::vector<bool> marks;
    std::vector<int32_t> tokens;
    bool tray;     // panekit and the Tray engine
    bool leafwise; // the per-page rows
};

// Small tokens name a condition; 1003 is "and", 1004 "or", and 1021 ends the expression. In {0,
// 1017, 1, 2, 1003, 1018, 1004} the pair 1017 and 1018 brackets "1 and 2", which the last 1004
// joins to condition 0. With marks false, true, true that is false or (true and true), so true.
// 1019 negates the result for Leafwise and leaves it as it is for Tray, which is why those rows
// differ unless it stands twice.
const ExpressionCase kExpressionCases[] = {
    {"no tokens: condition 0 alone", {true, false}, {}, true, true},
    {"first token 1021: condition 0 alone", {false, true}, {1021, 1, 1004}, false, false},
    {"any of three", {false, false, true}, {0, 1, 1004, 2, 1004, 1021}, true, true},
    {"none of three", {false, false, false}, {0, 1, 1004, 2, 1004, 1021}, false, false},
    {"and of two", {true, false}, {0, 1, 1003}, false, false},
    {"0 or (1 and 2), only 0", {true, false, false}, {0, 1017, 1, 2, 1003, 1018, 1004}, true, true},
    {"0 or (1 and 2), 1 and 2", {false, true, true}, {0, 1017, 1, 2, 1003, 1018, 1004}, true, true},
    {"0 or (1 and 2), only 1", {false, true, false}, {0, 1017, 1, 2, 1003, 1018, 1004}, false,
     false},
    {"token 500 spoils a holding record", {true}, {0, 500, 1021}, false, false},
    {"negative token spoils it", {true}, {0, -3}, false, false},
    {"unknown token of 1000 or more is ignored", {true, true}, {0, 1, 1999, 1003}, true, true},
    {"condition beyond the marks is false", {true}, {0, 7, 1003}, false, false},
    {"pop with an empty stack", {true, true}, {0, 1, 1018, 1003}, false, true},
    {"tokens after the end are not read", {true, false}, {0, 1021, 1, 1003}, true, true},
    {"no conditions at all", {}, {}, false, false},
    {"1019 after a holding condition", {true}, {0, 1019, 1021}, true, false},
    {"1019 after a failing condition", {false}, {0, 1019, 1021}, false, true},
    {"1019 twice", {true}, {0, 1019, 1019}, true, true},
    {"not (0 and 1)", {true, false}, {0, 1, 1003, 1019}, false, true},
};

} // namespace

TEST(CstExpression, EvaluatesPostfixTokensInEachDialect)
{
    for (const ExpressionCase& c : kExpressionCases) {
        SCOPED_TRACE(c.name);
        // std::vector<bool> packs its bits and has no bool array to pass on, so the marks are
        // copied. Eight places are enough for these rows, and a longer row needs a larger array.
        bool marks[8] = {};
        for (size_t i = 0; i < c.marks.size(); ++i)
            marks[i] = c.marks[i];
        // A row without tokens passes NULL with count 0, the form of a record that has no
        // expression.
        const int32_t* tokens = c.tokens.empty() ? nullptr : c.tokens.data();
        int count = static_cast<int>(c.tokens.size());
        int markCount = static_cast<int>(c.marks.size());
        EXPECT_EQ(bCstExpressionHolds(marks, markCount, tokens, count, CstDialect::Tray), c.tray);
        EXPECT_EQ(bCstExpressionHolds(marks, markCount, tokens, count, CstDialect::Leafwise),
                  c.leafwise);
    }
}

TEST(CstExpression, ReadsAtMostTwoHundredTokens)
{
    // 1999 is an ignored token, so the 200 tokens that are read leave condition 0, which holds, as
    // the result.
    std::vector<int32_t> tokens(200, 1999);
    tokens[0] = 0;
    tokens.push_back(500); // token 201 would make it false
    bool marks[1] = {true};
    EXPECT_TRUE(bCstExpressionHolds(marks, 1, tokens.data(), static_cast<int>(tokens.size())));
}

TEST(CstExpression, PushingPastTheStackLimitIsFalse)
{
    // Condition 0 holds, so false can only come from the 101 pushes. The 102 tokens stay below the
    // limit of 200, so all the pushes are read.
    std::vector<int32_t> tokens = {0};
    for (int i = 0; i < 101; ++i)
        tokens.push_back(1017);
    bool marks[1] = {true};
    EXPECT_FALSE(bCstExpressionHolds(marks, 1, tokens.data(), static_cast<int>(tokens.size())));
}

struct ConditionCase
{
    const char* name;
    CstCondition condition;
    bool expect;
};

TEST(CstCondition, ComparesTextOrIntegerByOperator)
{
    MapSource source;
    // One key has text alone and the other an integer alone, so the table covers both ways of
    // comparing.
    source.texts["QVInputSlot"] = "Tray1";
    source.integers["Copies"] = 3;
    // When the key has text, the number in the condition plays no part: "Tray1" matches although 2
    // stands beside it. Otherwise the stored integer is on the left: Copies is 3, so 1011 with 4
    // asks 3 < 4 and holds, while 1016 asks 3 >= 4 and fails. Operators 1013 and 1014 give the
    // same answer here.
    const ConditionCase cases[] = {
        {"text equal", condition("QVInputSlot", "Tray1", 2, 1005), true},
        {"text equal is exact", condition("QVInputSlot", "tray1", 2, 1005), false},
        {"text not equal", condition("QVInputSlot", "Tray2", 3, 1006), true},
        {"text makes ordering false", condition("QVInputSlot", "", 0, 1015), false},
        {"integer less", condition("Copies", "", 4, 1011), true},
        {"integer greater", condition("Copies", "", 4, 1012), false},
        {"integer <= (1013)", condition("Copies", "", 3, 1013), true},
        {"integer <= (1014)", condition("Copies", "", 3, 1014), true},
        {"integer >= (1016)", condition("Copies", "", 4, 1016), false},
        {"operator 1007 never holds", condition("Copies", "", 3, 1007), false},
        {"missing key counts as 0", condition("Nothing", "", 0, 1005), true},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bCstConditionHolds(c.condition, source), c.expect);
    }
}

TEST(CstCondition, KeyWithoutAnyValueIsNotComparableForPanekit)
{
    MapSource source;
    source.missingInteger = -1;
    // Taken as plain numbers both conditions would hold, since -1 differs from 1 and equals -1.
    // Both must be false, so -1 has to be sorted out before the operator is applied.
    EXPECT_FALSE(bCstConditionHolds(condition("NameServerEnable", "True", 1, 1006), source));
    EXPECT_FALSE(bCstConditionHolds(condition("NameServerEnable", "", -1, 1005), source));
}

TEST(CstCondition, FullFieldWithoutTerminatorIsReadWithinItsBounds)
{
    MapSource source;
    std::string longKey(64, 'K');
    source.texts[longKey] = "v";
    CstCondition c = condition("", "v", 0, 1005);
    // Fills the whole key array, so no terminator is left in it; a reader that looks for a NUL
    // would run past its end.
    memset(c.key, 'K', sizeof c.key);
    EXPECT_TRUE(bCstConditionHolds(c, source));
}

TEST(CstStaticRecord, CarbonCopySaveBoxOffHolds)
{
    static const CstCondition kConditions[] = {
        condition("CarbonCopySaveSettings", "UnChecked", 0, 1005),
        condition("", "", -1, 1021),
    };
    // The empty braces leave tokens NULL and tokenCount 0, so condition 0 alone decides.
    CstDefinition record{};
    record.kind = kCstKindValueChange;
    // Counts the real conditions and leaves out the closing 1021 entry, which is not a condition
    // to test.
    record.conditionCount = 1;
    record.conditions = kConditions;
    MapSource source;
    source.texts["CarbonCopySaveSettings"] = "UnChecked";
    EXPECT_TRUE(bCstStaticRecordHolds(record, source));
    source.texts["CarbonCopySaveSettings"] = "Checked";
    EXPECT_FALSE(bCstStaticRecordHolds(record, source));
}

TEST(CstStaticRecord, AnyOfSixTraysWithConditionsEndedByTerminator)
{
    static const CstCondition kConditions[] = {
        condition("QVInputSlot", "Tray1", 2, 1005), condition("QVInputSlot", "Tray2", 3, 1005),
        condition("QVInputSlot", "Tray3", 4, 1005), condition("QVInputSlot", "Tray4", 5, 1005),
        condition("QVInputSlot", "Tray5", 6, 1005), condition("QVInputSlot", "Manual", 7, 1005),
        condition("", "", -1, 1021),
    };
    // Condition 0 comes first, then five pairs of a condition and 1004, then 1021: 1 + 10 + 1 =
    // 12, the tokenCount below. Adding a tray means another condition, another pair and both
    // counts raised.
    static const int32_t kTokens[] = {0, 1, 1004, 2, 1004, 3, 1004, 4, 1004, 5, 1004, 1021};
    CstDefinition record{};
    record.kind = kCstKindValueChange;
    record.conditionCount = 6;
    record.conditions = kConditions;
    record.tokenCount = 12;
    record.tokens = kTokens;
    MapSource source;
    source.missingInteger = -1;
    // Matches condition 5, the last one joined, so the whole chain has to be read before the
    // result is true.
    source.texts["QVInputSlot"] = "Manual";
    EXPECT_TRUE(bCstStaticRecordHolds(record, source));
    source.texts["QVInputSlot"] = "Auto";
    EXPECT_FALSE(bCstStaticRecordHolds(record, source));
}

TEST(CstConditions, NullConditionPointerMakesTheRecordFalse)
{
    MapSource source;
    // The key is absent and counts as 0, so this condition holds and cannot be what makes the
    // first check false.
    CstCondition holds = condition("Missing", "", 0, 1005);
    const CstCondition* pointers[] = {&holds, nullptr};
    // Without tokens condition 0 alone would decide, yet the NULL second pointer makes the result
    // false. With count 1 below it is no longer part of the record.
    EXPECT_FALSE(bCstConditionsHold(pointers, 2, nullptr, 0, source));
    EXPECT_TRUE(bCstConditionsHold(pointers, 1, nullptr, 0, source));
}
