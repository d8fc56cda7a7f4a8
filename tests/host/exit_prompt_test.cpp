// The exit prompt on its own: which host calls it answers, what input it takes while it
// is open (and what it leaves to the game), and Stay and Quit.
#include "host/exit_prompt.hpp"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using host::ExitPrompt;

InputEvent touch(InputEvent::Type type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.point = {x, y};
    return e;
}

InputEvent backKey() {
    InputEvent e;
    e.type = InputEvent::Type::KeyReleased;
    e.key = engine::Key::Back;
    return e;
}

TEST(ExitPrompt, AnswersOnlyExitpopupWithoutArguments) {
    ExitPrompt prompt(nullptr, "");
    EXPECT_FALSE(prompt.callStaticVoidMethod("exitPopup", "()V"));
    EXPECT_FALSE(prompt.callStaticVoidMethod("exitpopup", "(I)V"));
    EXPECT_FALSE(prompt.callStaticVoidMethod("rateApp", "()V"));
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_EQ(prompt.callCount("exitpopup"), 0);
    EXPECT_EQ(prompt.callCount("rateApp"), 0);
    EXPECT_TRUE(prompt.callStaticVoidMethod("exitpopup", "()V"));
    EXPECT_TRUE(prompt.callStaticVoidMethod("exitpopup", "()V"));
    EXPECT_TRUE(prompt.isOpen());
    EXPECT_EQ(prompt.callCount("exitpopup"), 2);
}

TEST(ExitPrompt, TakesInputOnlyWhileOpen) {
    int quits = 0;
    ExitPrompt prompt([&] { ++quits; }, "");
    const engine::Vec2 stay{ExitPrompt::kStayButton.midX(), ExitPrompt::kStayButton.midY()};
    const engine::Vec2 quit{ExitPrompt::kQuitButton.midX(), ExitPrompt::kQuitButton.midY()};
    using T = InputEvent::Type;

    EXPECT_FALSE(prompt.takeInput(touch(T::TouchDown, stay.x, stay.y)));
    // A touch the game owned before the prompt opened still ends in the game.
    prompt.callStaticVoidMethod("exitpopup", "()V");
    EXPECT_FALSE(prompt.takeInput(touch(T::TouchMove, 10, 10)));
    EXPECT_FALSE(prompt.takeInput(touch(T::TouchUp, 10, 10)));
    // Lifecycle events are never the prompt's.
    for (T t : {T::Background, T::Foreground, T::Quit}) {
        InputEvent e;
        e.type = t;
        EXPECT_FALSE(prompt.takeInput(e));
    }
    // A touch outside the buttons, or one that slides from Stay to Quit, does nothing.
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchDown, 100, 100)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchUp, 100, 100)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchDown, stay.x, stay.y)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchMove, quit.x, quit.y)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchUp, quit.x, quit.y)));
    EXPECT_TRUE(prompt.isOpen());
    EXPECT_EQ(quits, 0);
    // Stay closes it; so does the back key.
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchDown, stay.x, stay.y)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchUp, stay.x, stay.y)));
    EXPECT_FALSE(prompt.isOpen());
    prompt.callStaticVoidMethod("exitpopup", "()V");
    EXPECT_TRUE(prompt.takeInput(backKey()));
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_FALSE(prompt.takeInput(backKey()));
    // Quit closes it and asks the host to end the run.
    prompt.callStaticVoidMethod("exitpopup", "()V");
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchDown, quit.x, quit.y)));
    EXPECT_TRUE(prompt.takeInput(touch(T::TouchUp, quit.x, quit.y)));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(prompt.isOpen());
}

}  // namespace
