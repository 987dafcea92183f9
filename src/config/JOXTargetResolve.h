#pragma once

#include <string>
#include <vector>

// The resolution folders among the application's asset folders, as the host
// lists them (only it can see the packaged assets), in its order.
class JOXTargetResolve {
public:
    // On first use asks the host for the list.
    static JOXTargetResolve* sharedTargetResolve();
    // Forgets the list; the next access asks the host again. For tests.
    static void purgeTargetResolve();

    virtual ~JOXTargetResolve() = default;

    std::vector<std::string> getDirListFromBundle() const { return mFolders; }
    // What goes before a folder name in a file path: nothing, the folders
    // are found through the search paths.
    std::string getBundlePath() const { return ""; }
    // Calls the host, which delivers its folders to the host inbox before
    // it returns; they are taken from there.
    void initJoxUtilsJNI();

private:
    JOXTargetResolve() = default;

    std::vector<std::string> mFolders;
};
