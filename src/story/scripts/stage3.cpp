// Stage 3: the desert, where snow falls in a sandstorm and something long lives under the sand.
#include "story/talk_script.h"

namespace {

// Line 103 has no entry: the last words stay until the player moves on.
constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 3　砂塵の荒野～"),
    alone(1, FACE_BEATEN, "今度は砂漠……。\n寒いのと暑いの、極端すぎない？"),
    alone(2, FACE_TROUBLED, "ヒゲに砂が入ってむずむずする。"),
    alone(3, FACE_NORMAL, "足元がずっと揺れてる……\n地面の下に何かいるね。"),
    alone(4, FACE_SURPRISED, "え、空から雪？\n砂漠なのに？　やっぱり変だよ。"),
    alone(5, FACE_NORMAL, "宝塔がないせいで、季節まで\nめちゃくちゃになってるんだ。"),
    pause_line(6, 30),
    end_line(7),

    alone(100, FACE_BEATEN, "砂の中からあんなに長いのが\n出てくるなんて聞いてない……。"),
    alone(101, FACE_NORMAL, "ロッドが震えてる。近いよ。\n水の匂いがする方だ。"),
    alone(102, FACE_SMILE, "急ごう。\n師匠のおでんが待ってるんだから。").fading(),
    end_line(104),
};

}  // namespace

const TalkScript SCRIPT_STAGE_3 = {"stage 3", LINES, sizeof LINES / sizeof LINES[0]};
