/*
 * Holds a number between two limits and moves it by a fixed increment. Changes to the value, steps
 * included, pass through setDoubleValue, which clamps them.
 */
#pragma once
// Steppers (the little arrows beside a number field): a value kept within its limits.

#include "AppKit/NSView.h"

class APPKIT_API NSStepper : public NSControl
{
public:
    NSStepper() { setClassName("NSStepper"); }
    double minValue() const { return mMin; }
    double maxValue() const { return mMax; }
    double increment() const { return mIncrement; }
    void setLimits(double minValue, double maxValue, double increment)
    {
        mMin = minValue;
        // Limits given the wrong way round collapse to the minimum: 10 and 5 become 10 and 10.
        mMax = maxValue < minValue ? minValue : maxValue;
        mIncrement = increment > 0 ? increment : 1;
        // Clamps the current value again, since the new limits may exclude it.
        setDoubleValue(mValue);
    }
    double doubleValue() const { return mValue; }
    void setDoubleValue(double value) { mValue = value < mMin ? mMin : (value > mMax ? mMax : value); }
    // Drops the fraction: 2.7 reads as 2.
    int intValue() const override { return static_cast<int>(mValue); }
    void setIntValue(int value) override { setDoubleValue(value); }
    // One click on an arrow.
    void stepUp() { setDoubleValue(mValue + mIncrement); }
    // Clamping can make steps uneven: with a maximum of 100 and an increment of 10, 95 steps up to
    // 100, then down to 90.
    void stepDown() { setDoubleValue(mValue - mIncrement); }

private:
    double mMin = 0;
    double mMax = 100;
    double mIncrement = 1;
    double mValue = 0;
};
