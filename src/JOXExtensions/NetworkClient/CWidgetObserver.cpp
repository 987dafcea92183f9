#include "JOXExtensions/NetworkClient/CWidgetObserver.h"

#include "JOXExtensions/NetworkClient/IModel.h"

CWidgetObserver::~CWidgetObserver() {
    if (mModel) mModel->VDettach(this);
}

void CWidgetObserver::VSetModel(IModel* model) {
    if (mModel) mModel->VDettach(this);
    mModel = model;
}

int CWidgetObserver::VProcessCommand(int) { return 0; }
int CWidgetObserver::VProcessCommand(int, int) { return 0; }
int CWidgetObserver::VProcessCommand(int, char*) { return 0; }

void CWidgetObserver::Update() {
    VUpdateLoop();
    if (mChangeCount == mRefreshedAt) return;
    mRefreshedAt = mChangeCount;
    VRefresh();
}
