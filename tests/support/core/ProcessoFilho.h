#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace pdv::test {

// A test that needs a second process runs its own binary again as the child. The child
// opens the test's data folder (inherited through the environment), says it is ready,
// waits for the start signal so that every child acts at the same moment, and runs the
// named action once per target id. It prints how many of the calls went through (a
// RuleError counts as refused; any other failure ends the child with status 1).

// An action a child can run on one target.
using AcaoFilho = std::function<void(qint64 alvo)>;

// Registers an action under a name, at static initialisation of the test file.
struct RegistroAcaoFilho {
    RegistroAcaoFilho(const char *nome, AcaoFilho acao);
};

// Called first thing in main: when this process is a child, runs the action and answers
// the exit status; otherwise answers nothing and the tests run.
std::optional<int> executarSeFilho();

// Starts `processos` children running `acao` over `alvos`, starts them together, and
// answers how many calls went through in each child. Fails the test when a child fails.
std::vector<int> correrEmProcessos(const char *acao, const std::vector<qint64> &alvos, int processos);

// One child: its action and its targets.
struct TarefaFilho {
    const char *acao;
    std::vector<qint64> alvos;
};

// As above, each child with its own task.
std::vector<int> correrEmProcessos(const std::vector<TarefaFilho> &tarefas);

// One child running `tarefa`, killed (SIGKILL: no clean-up of any kind) `msAteMatar`
// milliseconds after its start signal. Answers true when it had already finished.
bool correrEMatar(const TarefaFilho &tarefa, int msAteMatar);

} // namespace pdv::test
