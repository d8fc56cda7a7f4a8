// The activity scenes by whichLevel. Until the experiments and the quiz are in, each
// activity is a stand-in: a layer with the activity's class name, its picture from the
// experiment select (or the quiz button), and a back key that leaves as the activity
// will (an experiment to the experiment select, the quiz to the mode choice).
#include "app/scene_factory.hpp"

#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/level1.hpp"
#include "experiments/level2.hpp"
#include "experiments/level3.hpp"
#include "experiments/level4.hpp"
#include "experiments/level5.hpp"
#include "experiments/level6.hpp"
#include "experiments/level7.hpp"
#include "quiz/question_answer_view.hpp"
#include "screens/level_scene.hpp"
#include "screens/main_level_screen.hpp"
#include "services/touch_gate.hpp"

namespace {

constexpr int kQuizLevel = 7;

class StandInActivity : public engine::Layer {
  public:
    explicit StandInActivity(int level)
        : level_(level),
          name_(level == kQuizLevel ? "Question_Answer_View"
                                    : "Level" + std::to_string(level + 1)) {
        std::string picture = level == kQuizLevel
                                  ? std::string("MLS_Quiz.png")
                                  : "level_view_" + std::to_string(level + 1) + ".png";
        auto sprite = engine::Sprite::create(picture);
        sprite->setName("picture");
        DesignSpace::place(*sprite, 512.0f, 384.0f);
        DesignSpace::scale(*sprite, 1.0f);
        addChild(std::move(sprite));

        setKeypadEnabled(true);
        setKeyReleasedHandler([this](engine::Key key) {
            if (key == engine::Key::Back) leave();
        });
        TouchGate::open();
    }
    const char* className() const override { return name_.c_str(); }

  private:
    void leave() {
        if (level_ == kQuizLevel) {
            engine::director().replaceScene(Main_LevelScreen::createScene());
        } else {
            whichLevel = level_;
            engine::director().replaceScene(LevelScene::createScene());
        }
    }

    int level_;
    std::string name_;
};

}  // namespace

std::unique_ptr<engine::Scene> createActivityScene(int level) {
    switch (level) {
        case 0: return Level1::createScene();
        case 1: return Level2::createScene();
        case 2: return Level3::createScene();
        case 3: return Level4::createScene();
        case 4: return Level5::createScene();
        case 5: return Level6::createScene();
        case 6: return Level7::createScene();
        case 7: return Question_Answer_View::createScene();
        default: break;
    }
    auto scene = engine::Scene::create();
    if (level >= 0 && level <= kQuizLevel)
        scene->addChild(std::make_unique<StandInActivity>(level));
    return scene;
}
