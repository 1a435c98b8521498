#include "chai/Value.h"

namespace chai {

Value Value::void_value() {
    auto b = std::make_shared<Box>();
    b->ops = ops_of<VoidType>();
    // VoidType is empty, so the inline storage can hold it.
    static_assert(std::is_empty_v<VoidType>);
    b->ptr = &b->num;
    return Value(std::move(b));
}

void rebind_box(Box& dst, const Box& src) {
    dst.ops = src.ops;
    dst.kind = src.kind;
    dst.num = src.num;
    if (src.ptr == &src.num) {
        dst.owner.reset();
        dst.ptr = &dst.num;
    } else if (src.ops && src.ops->clone && src.ptr) {
        dst.owner = src.ops->clone(src.ptr);
        dst.ptr = dst.owner ? dst.owner.get() : src.ptr;
        if (!dst.owner)
            dst.owner = src.owner;
    } else {
        dst.owner = src.owner;
        dst.ptr = src.ptr;
    }
}

Value Value::clone() const {
    Value v;
    rebind_box(v.box(), *m_box);
    return v;
}

} // namespace chai
