// Tutorial: an off-screen guide walks the player through the controls, one step per group of lines.
#include "stage/tutorial_state.h"
#include "story/talk_script.h"

namespace {

// The tutorial gives prop bits 0 to 3 its own meaning as panels, so a mask from this script can't
// be read with the PROP_ names of the story scripts.
constexpr uint16_t PANEL_STAMINA = prop_bit(0), PANEL_SIGHT = prop_bit(1), PANEL_ITEM = prop_bit(2),
                   PANEL_CHEESE = prop_bit(3);
// Shared by the pause before each step, so one change retimes them all.
constexpr int PAUSE = 30;

constexpr TalkLine LINES[] = {
    caption(0, "～チュートリアル～"),
    alone(1, FACE_SMILE, "やぁ人間。"),
    alone(2, FACE_NORMAL, "これからチュートリアルを始めるよ。"),
    alone(3, FACE_NORMAL, "私の指示通りに動いてゲームの基本操作を覚えるんだ。"),
    alone(4, FACE_GRIN, "まずは方向キーを使って移動してみようか。"),
    pause_line(5, PAUSE),
    end_with_step(6, STEP_MOVE),

    alone(10, FACE_SMILE, "いい感じだね。"),
    alone(11, FACE_NORMAL, "次はカメラを動かしてみようか。"),
    pause_line(12, PAUSE),
    end_with_step(13, STEP_CAMERA),

    alone(20, FACE_NORMAL, "問題なさそうだね。"),
    alone(21, FACE_NORMAL, "移動とカメラ操作で目標物を常に捉えておくのが\nこのゲームの基本だよ。"),
    alone(22, FACE_GRIN, "次はジャンプと回避をやってみようか。"),
    pause_line(23, PAUSE),
    end_with_step(24, STEP_JUMP_AND_ROLL),

    alone(30, FACE_SMILE, "いい動きだね。"),
    alone(31, FACE_NORMAL, "ジャンプと回避は敵の攻撃を避けるのに必須の動作だ。"),
    alone(32, FACE_GRIN, "回避ローリング中は無敵だよ。"),
    alone(33, FACE_NORMAL, "次は回避ボタンを押しっぱなしにして\nダッシュをやってみよう。"),
    pause_line(34, PAUSE),
    end_with_step(35, STEP_DASH),

    alone(40, FACE_SMILE, "上出来だね。"),
    alone(41, FACE_TROUBLED, "もし敵に囲まれたり、危機的状況になったら\nダッシュで離脱して体勢を立て直そう。"),
    alone(42, FACE_NORMAL, "回避とダッシュはスタミナを消費するから\nスタミナゲージの残量に注意するんだ。")
        .with_props(PANEL_STAMINA),
    alone(43, FACE_GRIN, "次はいよいよ攻撃だな。"),
    alone(44, FACE_NORMAL, "敵が出現したらショットや近接攻撃を当てて\n倒してみるんだ。"),
    pause_line(45, PAUSE),
    end_with_step(46, STEP_DEFEAT_ENEMY),

    alone(50, FACE_SURPRISED, "人間のくせに上手いじゃないか。"),
    alone(51, FACE_GRIN, "次はちょっと難しいよ。\n手動照準に切り替えて敵を倒してみるんだ。"),
    alone(52, FACE_NORMAL, "手動照準か自動照準かは\nサイトの形と色で判断できるよ。").with_props(PANEL_SIGHT),
    pause_line(53, PAUSE),
    end_with_step(54, STEP_MANUAL_AIM),

    alone(60, FACE_SMILE, "お疲れ様。\n基本操作の説明は以上だよ。"),
    alone(61, FACE_NORMAL, "倒した敵が落とす得点アイテムを拾うと\n少しだけ体力が回復するよ。").with_props(PANEL_ITEM),
    alone(62, FACE_GRIN, "たくさん集めると回復チーズが増えるよ。回復チーズは\n体力が完全回復するからピンチになったら食べてね。")
        .with_props(PANEL_CHEESE),
    alone(63, FACE_NORMAL, "あとは操作に慣れたらポーズメニューから\nチュートリアルを終了するんだ。"),
    alone(64, FACE_SMILE, "私から教えることはもう無いな。\n幸運を祈ってるよ。それじゃあね。"),
    pause_line(65, PAUSE),
    end_with_step(66, STEP_FREE_PLAY),
};

}  // namespace

const TalkScript SCRIPT_TUTORIAL = {"tutorial", LINES, sizeof LINES / sizeof LINES[0]};
