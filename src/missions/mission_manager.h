// What every mission controller shares: steps with their progress display, lives and the
// life badge, the per-step hint, message panels, pause and quit, the step and answer logs,
// the attempt upload with its manual retry, game over and the end of the mission.
//
// Each mission derives from it and keeps its own differences: its id, final step,
// progress factor, the entry actions of its steps, its hint adjustments and what follows
// the closing of its message panels.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <glm/glm.hpp>

#include <functional>

#include <string>
#include <vector>

namespace mv {
class Bar;
class Button;
class Camera;
class Image;
class Label;
class RectTransform;
}  // namespace mv

namespace moravel {

class MinigameTabuleiro;

class MissionManager : public mv::Component {
public:
    // [End, game over and upload] -------------------------------------------------------------
    mv::Ref<mv::GameObject> buttonBackCourse, buttonRestartMission, buttonSending;
    mv::Ref<mv::Label> textButtonSending;
    bool quitMission = false;

    // [Step log] --------------------------------------------------------------------------------
    float startTimeStep = 0.0f;
    float finalTimeStep = 0.0f;
    std::string strAnswers;
    std::string strAnswersTabuleiro;
    int nDicasUsed = 0;
    std::string strFormatedToSend;

    // [Panels] ----------------------------------------------------------------------------------
    mv::Ref<mv::GameObject> panelPaused, panelEndMission, panelGameOver, quitPanel;
    mv::Ref<mv::GameObject> panelMinusOneLife;
    mv::Ref<mv::Image> imageMinusOneLife, imageMinusOneLifeHeart;
    mv::Ref<mv::Label> textMinusOneLife;
    glm::vec3 initialMinusPosY{0.0f};
    mv::Ref<mv::GameObject> btnDica, panelDica;
    mv::Ref<mv::RectTransform> panelRectDica;
    mv::Ref<mv::Label> txtDica;
    std::vector<std::string> dicas;
    std::vector<bool> thereIsTip;
    mv::Ref<mv::GameObject> panelCurrentMission;
    std::vector<mv::Ref<mv::GameObject>> panelsMessage;
    mv::Ref<mv::GameObject> area2D;
    mv::Ref<mv::Camera> cam;
    std::string winLifeAudio, wrongAudio, correctAudio;
    mv::Ref<mv::Label> stepLabel, livesLabel, missionProgessLabel;
    mv::Ref<mv::Bar> progressBar;
    int currentStep = 0;
    int nLives = 3;
    std::vector<std::string> stepTxts;
    mv::Ref<MinigameTabuleiro> minigameTabuleiro;
    mv::Ref<mv::GameObject> mainCamera;  // the 3D view's camera object, moved by the steps

    // [Operations] ------------------------------------------------------------------------------
    void Start() override;
    void NextStep();
    void LoseLife(bool b);
    void GameOver();
    void HideMinusLifePanel();
    void ChangeColor(float alpha);
    void ChangeColor2(float alpha);
    void ChangeColor3(float alpha);
    void UpdateTip();
    void ShowDica();
    void OpenMessagesPanel(int id);
    void CloseMessagesPanel(int id);
    void UpdateCam(float size);
    void Show2Dcam();
    virtual void PauseGame(bool b);
    void OpenQuitPanel(bool b);
    void QuitMission();
    void RestartMission();
    virtual void WatchVideo(const std::string& url);
    // The back-to-course button: the cell scene of the stored language.
    void BackToCourse();
    mv::Task SendTentativaMissao();
    void SendDataAgain();
    // The upload button's text in a language: sending, or the offer to send again.
    static std::string UploadStatus(int language, bool retry);

    // Appends a fragment ("...||") to the current step's answer log.
    void AppendAnswer(const std::string& fragment) { strAnswers += fragment; }
    // Writes the step entry of the current step (or of `step` when given) and restarts the
    // step timer, the answer log and the hint count.
    void WriteStepEntry(const std::string& prefix = "", const std::string& step = "");
    void PlayCorrect();
    void PlayAt(const std::string& clip);
    void ShowHintButton(bool shown);
    int language() const;
    // The completion flag's key for the stored user ("missao2" + id).
    std::string CompletionKey() const;
    float progressFraction() const { return static_cast<float>(currentStep) * progressFactor(); }
    int uploadsStarted() const { return uploadsStarted_; }

    // [What each mission sets] --------------------------------------------------------------------
    virtual int missionId() const = 0;
    virtual int finalStep() const = 0;
    virtual float progressFactor() const = 0;
    virtual std::string endText() const = 0;

protected:
    // Mission-specific start (after the shared one).
    virtual void StartMission() {}
    // Entry actions of the step just entered; the final step's end of mission runs after.
    virtual void EnterStep(int step) = 0;
    // Whether a step's entry actions run before its hint is updated (so that the hint wins).
    virtual bool TipAfterEntry() const { return false; }
    // Hint adjustments of a step that has a hint.
    virtual void AdjustTip() {}
    // After the hint panel has been opened by ShowDica.
    virtual void HintOpened() {}
    // What follows closing message panel `id`.
    virtual void AfterMessageClosed(int id) {}

    void Show(const mv::Ref<mv::GameObject>& object, bool shown);
    // The prefix of the entry that the next NextStep writes ("video" after a message panel).
    std::string nextEntryPrefix;
    void ShowPanel(int id, bool shown);  // panelsMessage[id]
    void MoveCamera(const glm::vec3& position, float seconds, std::function<void()> done = {});
    void TurnCamera(const glm::vec3& euler, float seconds);

private:
    void EndMission();
    void LoadCellScene();
    void ShowSendingButton(bool retry);
    void OfferBackAndRestart();
    int uploadsStarted_ = 0;
};

}  // namespace moravel
