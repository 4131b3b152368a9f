#pragma once
// What the joint results collection hands its results to when a board is
// saved (saveResults). The results file writer is the one implementation.

class JointResultsCollection;

class ResultsWriter {
public:
    // True when the whole output was written; failures may also be thrown.
    virtual bool write(JointResultsCollection* collection) = 0;

protected:
    ~ResultsWriter() = default;  // never deleted through this base
};
