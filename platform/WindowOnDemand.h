// A window of a program made the first time it is asked for, then kept
// until the program ends: the windows a user may never open cost the
// program's start nothing.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Asked for as through a pointer. Asking through a const program makes it
// too: making a hidden window changes nothing a user sees.
template <class Form>
class WindowOnDemand {
public:
    // Its deleter comes with it, so the program's users need not know Form.
    using Owned = std::unique_ptr<Form, void (*)(Form*)>;
    explicit WindowOnDemand(std::function<Owned()> make) : make_(std::move(make)) {}

    Form* get() const
    {
        if (!form_)
            form_ = make_();
        return form_.get();
    }
    Form* operator->() const { return get(); }
    Form& operator*() const { return *get(); }
    // The window when it has been made; nullptr, and nothing made, before.
    Form* IfMade() const { return form_.get(); }

private:
    std::function<Owned()> make_;
    mutable Owned form_{nullptr, nullptr};
};

// What makes a WindowOnDemand<Form>: a new Form(program), deleted as a Form.
template <class Form, class Program>
std::function<typename WindowOnDemand<Form>::Owned()> MakerOf(Program& program)
{
    return [&program] {
        return typename WindowOnDemand<Form>::Owned(new Form(program), [](Form* form) { delete form; });
    };
}

}  // namespace platform
