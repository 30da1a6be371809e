#pragma once

// Results of a modal form, numbered as the forms of the suite always numbered them. Ok is 1, which is
// also QDialog::Accepted, so a dialog closed with accept() answers Ok; 0 (QDialog::Rejected, a dialog
// closed by Escape or its close box) means "no result".
namespace ResultadoModal
{
enum : int {
    Nenhum = 0,
    Ok = 1,
    Cancelar = 2,
    Abortar = 3,
    Repetir = 4,
    Ignorar = 5,
    Sim = 6,
    Nao = 7,
    Todos = 8,
    NaoParaTodos = 9,
    SimParaTodos = 10,
};
} // namespace ResultadoModal
