#pragma once

namespace engine {

// Run-time class identity of components, so that finding by class is an index lookup and
// GetComponent needs no dynamic_cast.
struct TypeInfo {
    const char* name;
    const TypeInfo* base;
    int id;

    TypeInfo(const char* n, const TypeInfo* b) : name(n), base(b), id(NextId()) {}

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }

    static int Count() { return Counter(); }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    static int NextId() { return Counter()++; }
};

}  // namespace engine

// Declares a component class's identity. Put it first in the class body.
#define INK_COMPONENT(Class, Base)                                                        \
public:                                                                                   \
    static const ::engine::TypeInfo& StaticType() {                                       \
        static const ::engine::TypeInfo info{#Class, &Base::StaticType()};                \
        return info;                                                                      \
    }                                                                                     \
    const ::engine::TypeInfo& Type() const override { return StaticType(); }              \
                                                                                          \
private:
