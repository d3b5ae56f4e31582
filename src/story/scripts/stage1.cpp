// Stage 1: the ice field. The rod points north; the big ball is in the way.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 1　氷晶の原～"),
    alone(1, FACE_SURPRISED, "さむっ！　いきなり氷の原っぱ？\nロッドがぐいぐい北を指してる。"),
    alone(2, FACE_TROUBLED, "四角いのに丸いの……\nどれも敵意むき出しだなあ。"),
    alone(3, FACE_NORMAL, "宝塔の気配はこの先。\nさっさと通してもらうよ！"),
    pause_line(4, 30),
    end_line(5),

    alone(100, FACE_BEATEN, "はぁ、はぁ……大玉転がしは\nもう当分見たくない……。"),
    alone(101, FACE_NORMAL, "ロッドの向きが変わった。\n宝塔はここにはないみたい。"),
    alone(102, FACE_TROUBLED, "今度は……西の方？\n線路の先を指してるね。"),
    alone(103, FACE_SMILE, "寒いのはもうたくさん。\n次に行こう！").fading(),
    end_line(104),
};

}  // namespace

const TalkScript SCRIPT_STAGE_1 = {"stage 1", LINES, sizeof LINES / sizeof LINES[0]};
