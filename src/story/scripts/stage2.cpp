// Stage 2: grass by the railway at dusk, graves, and a skeleton that rises from the ground.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 2　夕暮れの踏切～"),
    alone(1, FACE_NORMAL, "線路沿いの草っぱら……\n遠くで踏切が鳴ってる。"),
    alone(2, FACE_TROUBLED, "向こうはお墓がいっぱい。\nこういう場所、苦手なんだよね。"),
    alone(3, FACE_SURPRISED, "わっ、今なにか土の中で動いた？\n……き、気のせいだよね。"),
    alone(4, FACE_NORMAL, "電車に轢かれないように\n気をつけて進もう。"),
    pause_line(5, 30),
    end_line(6),

    alone(100, FACE_BEATEN, "骨だけであんなに暴れるなんて……\n腕がまだ震えてる。"),
    alone(101, FACE_TROUBLED, "あの骸骨、宝塔が通った時の光で\n目を覚ましたのかな。"),
    alone(102, FACE_NORMAL, "ロッドは南の砂漠を指してる。\n泥棒は相当な遠回りをしたみたい。"),
    alone(103, FACE_GRIN, "待ってなさいよ、泥棒さん。\nしっぽを掴んでやるんだから。").fading(),
    end_line(104),
};

}  // namespace

const TalkScript SCRIPT_STAGE_2 = {"stage 2", LINES, sizeof LINES / sizeof LINES[0]};
