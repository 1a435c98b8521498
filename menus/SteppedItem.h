#pragma once
// A menu entry that Right and Left step one unit up or down: the entry says
// only what one step does.
namespace menurows {

template <class Base, class Unit> class Stepped : public Base {
public:
    using Base::Base;
    void Right() override { Step(Unit{1}); }
    void Left() override { Step(Unit{-1}); }

protected:
    virtual void Step(Unit direction) = 0;
};

} // namespace menurows
