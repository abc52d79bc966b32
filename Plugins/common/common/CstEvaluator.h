#pragma once
// Constraint records and their evaluation: the record format of the static constraint tables
// (CMCstTableSOLID) and of panekit's constraint help table, the condition operators and the
// postfix expression over the conditions. One evaluator for panekit, the Tray engine and the
// Leafwise per-page checks; what a holding record does to a dialog is each caller's.

#include <cstdint>
#include <string>
#include <string_view>

// Record kinds.
enum : int32_t {
    kCstKindEnd = 1023,         // ends a table
    kCstKindValueChange = 1026, // value change and disabling of the target control
    kCstKindDisableItems = 1027,
    kCstKindWarningIcon = 1028,
    kCstKindHint = 1029,
};

// Condition operators (s: the key's integer value, n: the condition's number).
enum : int32_t {
    kCstOpEqual = 1005,    // s == n; without an integer, the text equals the value exactly
    kCstOpNotEqual = 1006, // s != n; without an integer, the text exists and differs
    kCstOpSetValue = 1008, // in target2: a value change sets the target control to number
    kCstOpLess = 1011,
    kCstOpGreater = 1012,
    kCstOpLessEqual = 1013,
    kCstOpLessEqualToo = 1014,
    kCstOpGreaterEqual = 1015,
    kCstOpGreaterEqualToo = 1016,
    kCstOpEnd = 1021, // ends a condition array
};

// Expression tokens; 0 to 99 name a condition by its position.
enum : int32_t {
    kCstTokenAnd = 1003,
    kCstTokenOr = 1004,
    kCstTokenPush = 1017, // opening parenthesis
    kCstTokenPop = 1018,  // closing parenthesis
    kCstTokenNot = 1019,  // the per-page dialect only
    kCstTokenEnd = 1021,
};

// The two readings of an expression. The tray dialect (panekit, the Tray engine) ignores 1019
// and takes false for a pop from an empty stack; the per-page dialect (the Leafwise rows)
// negates the accumulator at 1019 and leaves the right operand as it is at such a pop.
enum class CstDialect { Tray, Leafwise };

// Option actions.
enum : int32_t {
    kCstActionDisable = 1032,
    kCstActionHint = 1036, // argument: the hint's message number
};

// Limits of one record.
enum : int {
    kCstMaxConditions = 100,
    kCstMaxTokens = 200,
    kCstMaxStack = 100,
};

// One condition: key and value are NUL-terminated UTF-8 in fixed fields.
struct CstCondition
{
    char key[64];
    char value[64];
    int32_t number; // the value as a number, -1 none
    int32_t op;
};

struct CstOption
{
    int32_t action;
    int32_t argument;
};

// One constraint record. Static tables point conditions at an array ended by op 1021; records
// of the help table take their conditions from block conditionBlock instead.
struct CstDefinition
{
    int32_t kind;
    int32_t conditionBlock;
    int8_t conditionCount;
    const CstCondition* conditions;
    int32_t tokenCount;
    const int32_t* tokens;
    CstCondition target;
    CstCondition target2; // the engine reads value, number and op from this copy
    int8_t optionCount;
    const CstOption* options;
};

// The parts of static constraint tables: a record of kind 1026 with one condition array (ended
// by op 1021) and no expression, which disables its target (and, when the target's op is 1008,
// sets it to the target's number), and the end record. Usable in constant tables.
inline constexpr CstOption kCstDisableOptions[] = {{kCstActionDisable, 0}};
constexpr CstDefinition stCstDisableRecord(const CstCondition* when, const CstCondition& target)
{
    return {kCstKindValueChange, 0, 1, when, 0, nullptr, target, target, 1, kCstDisableOptions};
}
inline constexpr CstDefinition kCstEndRecord = {kCstKindEnd, 0, 0, nullptr, 0, nullptr,
                                                {},          {}, 0, nullptr};

// A condition with key and value copied into its fields (cut to 63 bytes).
CstCondition CstMakeCondition(const char* key, const char* value, int32_t number, int32_t op);

// The text of a key or value field, which may be full without a NUL; as a view into the field.
std::string sCstField(const char (&field)[64]);
std::string_view sCstFieldView(const char (&field)[64]);

// Where the values of condition keys come from: the print settings, a dialog's controls, a
// tray context. Implemented by each caller.
class CstValueSource
{
public:
    virtual ~CstValueSource() = default;
    // The key's text value; false when the key has none.
    virtual bool bGetTextValue(const char* key, std::string* out) = 0;
    // The same as a view that stays valid until the next call on the source; what the
    // evaluator asks. The default goes through bGetTextValue into a buffer that keeps its
    // capacity, so evaluating allocates nothing once the longest value was seen; a source
    // that holds its values already may answer them directly.
    virtual bool bGetTextView(const char* key, std::string_view* out);
    // Asked only when the key has no text value: its integer, or -1 when the key has no
    // integer either and so cannot be compared (the Tray engine answers 0 there instead).
    virtual int32_t iGetIntegerValue(const char* key) = 0;

private:
    std::string mText;
};

// Whether one condition holds for the source's current values. Unknown operators and 1007 to
// 1010 never hold. Neither this nor the functions below allocate memory.
bool bCstConditionHolds(const CstCondition& condition, CstValueSource& source);
// The same for a value the caller looked up itself: the key's text when hasText, else its
// integer (-1: none, and only 1005 and 1006 are decided, both false).
bool bCstConditionHoldsFor(const CstCondition& condition, bool hasText, std::string_view text,
                           int32_t integer);
// The same rules with the condition's operator, number and value text given apart, for a
// caller that keeps them from one record to the next.
bool bCstCompareValues(int32_t op, int32_t number, std::string_view value, bool hasText,
                       std::string_view text, int32_t integer);

// The postfix expression over the conditions' marks. A NULL or empty token list, or one whose
// first token is 1021, is condition 0 alone. A token from 100 to 999 or a negative token makes
// the whole expression false; other tokens of 1000 or more are ignored; at most 200 tokens are
// read; a condition number without a mark counts as false. A pop from an empty stack takes
// false (the per-page dialect keeps the right operand); a push past 100 saved values makes the
// expression false. 1019 is ignored, or negates in the per-page dialect.
bool bCstExpressionHolds(const bool* marks, int markCount, const int32_t* tokens, int tokenCount,
                         CstDialect dialect = CstDialect::Tray);

// Conditions (up to 100; a NULL pointer makes the record false) with their expression.
bool bCstConditionsHold(const CstCondition* const* conditions, int count, const int32_t* tokens,
                        int tokenCount, CstValueSource& source,
                        CstDialect dialect = CstDialect::Tray);

// A static record: its own condition array, up to conditionCount entries and at most 100,
// stopping at an entry with op 1021.
bool bCstStaticRecordHolds(const CstDefinition& record, CstValueSource& source);

// True for the record that ends a table (kind 1023).
inline bool bCstIsEnd(const CstDefinition& record)
{
    return record.kind == kCstKindEnd;
}
