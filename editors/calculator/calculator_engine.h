#pragma once
// The calculator's engine without a window: a pending operation on extended
// numbers, the memory and the error state. The display it computes with
// belongs to its host (the calculator editor's text), read and written
// through GetDisplay and SetDisplay; the hooks tell the host what to repaint,
// when to beep and which events to fire.
// Unit qvCalc.

#include <cstdint>
#include <string>
#include <string_view>

// Button indexes, in the calculator's button table order.
enum TqvCalcButton : uint8_t {
  cbBack = 0, cbCancelEntry = 1, cbClear = 2,
  cbMemoryClear = 3, cbMemoryRecall = 4, cbMemoryStore = 5, cbMemoryAdd = 6,
  cbDigit0 = 7, cbDigit9 = 16,
  cbSign = 17, cbDecimal = 18,
  cbDivide = 19, cbMultiply = 20, cbSubtract = 21, cbAdd = 22,
  cbSqrt = 23, cbPercent = 24, cbReciprocal = 25, cbEquals = 26,
  cbNone = 27
};
constexpr int qvCalcButtonCount = cbNone;

enum TqvCalcStatus : uint8_t { csResult = 0, csEntering = 1, csError = 2 };

// The string-table text the display shows in the error state.
constexpr int SqvCalcError = 38951;

class TqvCalcEngine {
public:
  virtual ~TqvCalcEngine() = default;

  // Runs one button's operation (cbNone and unknown indexes do nothing).
  void ButtonClick(uint8_t Button);
  // Pending "=", no entry, memory 0; the display stays.
  void Reset();

  // The display as a number; 0 in the error state and for a display that is
  // no number (the host's text is typed freely).
  long double GetDisplayValue() const;
  // Shows Value in the general format with Precision significant digits.
  void SetDisplayValue(long double Value);
  // Shows pasted text as a number, without the locale's currency string; a
  // text that is no number shows 0.
  void Paste(std::string_view Text);

  TqvCalcStatus Status() const { return FStatus; }
  long double Memory() const { return FMemory; }
  long double Operand() const { return FOperand; }
  uint8_t PendingOperation() const { return FPending; }

  bool BeepOnError = true;
  // Significant digits shown and typed; at least 2 are used.
  uint8_t Precision = 13;

protected:
  virtual std::string GetDisplay() const = 0;
  virtual void SetDisplay(const std::string& Text) = 0;
  // Before each operation; may change the button (OnButtonClick).
  virtual void ButtonClicking(uint8_t& Button) { (void)Button; }
  virtual void DisplayChanged() {}
  virtual void Beep() {}
  virtual void ErrorShown() {}
  // After "%" and "=".
  virtual void ResultShown() {}
  // After M+, MS and MC: MC and MR are enabled only while the memory is not 0.
  virtual void MemoryChanged() {}

private:
  int UsedPrecision() const;
  void ShowText(const std::string& Text);
  void StartEntry();
  void Fail();
  void ShowResult(long double Value);
  void AppendDecimal();
  std::string EntryText() const;
  void AppendDigit(char Digit);
  void RemoveLastCharacter();
  void ApplyFunction(uint8_t Button);
  void ApplyOperator(uint8_t Button);
  long double PercentOperand(long double Value) const;
  void ApplyPending(long double Value);
  void ApplyMemory(uint8_t Button);
  void ClearEntry();

  long double FMemory = 0;
  long double FOperand = 0;
  uint8_t FPending = cbEquals;
  TqvCalcStatus FStatus = csResult;
};
