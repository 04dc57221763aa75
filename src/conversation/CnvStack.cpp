/*
 * Guards access to the conversation machine's cells: a bad index gives a log line and a 0 or a
 * dropped write. The stack grows upward and stackptr names the next free cell, so Push writes
 * before raising it and Pop lowers it before reading. TopValue follows the cell below the pointer.
 */
#include "conversation/CnvStack.h"

#include "engine/core/Log.h"

namespace Hollowmark {

void CnvStack::RefreshTop() {
    const int top = stackptr - 1;
    TopValue = top >= 0 && top <= Upperbound() ? StackValues[static_cast<size_t>(top)] : 0;
}

void CnvStack::Push(int value) {
    if (stackptr < 0 || stackptr > Upperbound()) {
        engine::Logf("PUSH Stack out of bounds- At ({}) instrp:{}", stackptr, instrp);
    } else {
        StackValues[static_cast<size_t>(stackptr)] = value;
    }
    ++stackptr;
    TopValue = value;
}

int CnvStack::Pop() {
    // The pointer stays lowered even when the pop fails, which cancels a dropped push: with 4096
    // cells, a push at 4096 leaves 4097, and the next pop returns to 4096 and gives 0.
    --stackptr;
    if (stackptr > Upperbound()) {
        engine::Logf("POP Stack out of bounds- At ({}) instrp:{}", stackptr, instrp);
        return 0;
    }
    if (stackptr < 0) {
        engine::Logf("POP Stack out of bounds (neg)- At ({}) instrp:{}", stackptr, instrp);
        return 0;
    }
    const int value = StackValues[static_cast<size_t>(stackptr)];
    StackValues[static_cast<size_t>(stackptr)] = 0;
    RefreshTop();
    return value;
}

void CnvStack::Set(int index, int value) {
    if (index < 0 || index > Upperbound()) {
        engine::Logf("Stack write out of bounds- At ({}) instrp:{}; dropped", index, instrp);
        return;
    }
    StackValues[static_cast<size_t>(index)] = value;
}

int CnvStack::at(int index) const {
    if (index > Upperbound()) {
        engine::Logf("Stack out of bounds- At ({})", index);
        return 0;
    }
    if (index < 0) {
        engine::Logf("Stack out of bounds (neg)- At ({})", index);
        return 0;
    }
    return StackValues[static_cast<size_t>(index)];
}

void CnvStack::stackp(int value) {
    stackptr = value;
    RefreshTop();
}

} // namespace Hollowmark
