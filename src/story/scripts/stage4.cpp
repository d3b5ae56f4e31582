// Stage 4: the lotus lake under the falls. Alraune, who keeps the flowers, talks before her fight.
#include "story/talk_script.h"

namespace {

constexpr TalkLine LINES[] = {
    caption(0, "～STAGE 4　睡蓮の滝壺～"),
    alone(1, FACE_SURPRISED, "うわぁ、大きな滝！\n水しぶきがきらきらしてる。"),
    alone(2, FACE_NORMAL, "睡蓮がいっぱい咲いてる。\nきれいだけど……蜂が多いなあ。"),
    alone(3, FACE_TROUBLED, "ロッドが湖の真ん中を指してる。\n泳ぐのはイヤだよ……。"),
    pause_line(4, 30),
    end_line(5),
    end_line(6),

    partner(50, FACE_NORMAL, "あら、小さなお客様。\nわたくしの湖に何の御用かしら？"),
    tesska(51, FACE_NORMAL, "宝塔を探してるの。\nこのロッドがここを指してるんだ。"),
    partner(52, FACE_SMILE, "わたくしはアルラウネ。\nこの湖の花を守る者ですわ。").with_props(prop_bit(PROP_BOSS4_NAME)),
    partner(53, FACE_NORMAL, "宝塔の光なら少し前に、\n空の上へ運ばれていきましたわ。"),
    tesska(54, FACE_SURPRISED, "ほんと！？\nじゃあ急いで追いかけなきゃ！"),
    partner(55, FACE_TROUBLED, "でも、あの光を浴びた蕾たちが\nあなたを放してくれないみたい。").fading(),
    partner(56, FACE_SMILE, "さあ、花の宴に\nお付き合いくださいまし！").boss_theme(),
    pause_line(57, 30).with(FX_HIDE_PARTNER),
    end_line(58).with(FX_PROPS_OFF),

    partner(100, FACE_TROUBLED, "ふぅ……参りましたわ。\n蕾たちもやっと静まりました。"),
    tesska(101, FACE_SMILE, "手荒くしてごめんね。\n空の上だね、ありがとう！"),
    partner(102, FACE_SMILE, "お気をつけて。空では今、\nひどい嵐が吹き荒れていますわ。").fading(),
    end_line(103),
};

}  // namespace

// The length is 20 entries, although the highest line number is 103.
const TalkScript SCRIPT_STAGE_4 = {"stage 4", LINES, sizeof LINES / sizeof LINES[0]};
