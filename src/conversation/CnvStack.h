#pragma once

#include <cstddef>
#include <vector>

namespace Hollowmark {

// The cells and registers of the conversation machine: memory in the low cells, the value stack from cell 200.
class CnvStack {
public:
    std::vector<int> StackValues;
    int stackptr = 0;
    int instrp = 0;
    int basep = 0;
    int TopValue = 0;
    int result_register = 1;
    int call_level = 1;

    explicit CnvStack(int size = 4096) : StackValues(static_cast<size_t>(size > 0 ? size : 0), 0) {}

    // A push outside the cells is dropped with a log line; the pointer moves all the same, so that pops match.
    void Push(int value);
    int Pop();
    // A write outside the cells is dropped with a log line.
    void Set(int index, int value);
    int at(int index) const;
    int stackp() const { return stackptr; }
    void stackp(int value);
    int Upperbound() const { return static_cast<int>(StackValues.size()) - 1; }

private:
    void RefreshTop();
};

} // namespace Hollowmark
