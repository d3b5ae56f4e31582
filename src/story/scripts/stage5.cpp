// Stage 5: above the storm clouds, where a great fish swims in the air.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 5　嵐の雲海～"),
    alone(1, FACE_SURPRISED, "ひゃっ、雲の上！？\n足元がふかふかして落ち着かない。"),
    alone(2, FACE_TROUBLED, "雷がゴロゴロいってる……\nしっぽの毛が逆立っちゃう。"),
    alone(3, FACE_NORMAL, "宝塔の気配がどんどん強くなる。\nもうひと踏ん張りだ！"),
    pause_line(4, 30),
    end_line(5),

    alone(100, FACE_SURPRISED, "空飛ぶお魚……\n最後は切り身になっちゃった。"),
    alone(101, FACE_GRIN, "……ちょっとおいしそうって\n思ったのは、師匠には内緒ね。"),
    alone(102, FACE_NORMAL, "嵐が晴れていく。\n雲の向こうに大きな門が見えるよ。"),
    alone(103, FACE_TROUBLED, "ロッドがまっすぐ門を指してる。\nあそこに宝塔があるんだ。").fading(),
    end_line(104),
};

}  // namespace

const TalkScript SCRIPT_STAGE_5 = {"stage 5", LINES, sizeof LINES / sizeof LINES[0]};
