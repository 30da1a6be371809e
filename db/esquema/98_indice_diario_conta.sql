-- Índice do diário no plano do Tribunal pela conta, como o teria a chave estrangeira da conta para o plano
-- (CONPLA_TCE): os arquivos que somam o saldo ou o movimento de um grupo de contas (almoxarifado, caixa,
-- receita de ressarcimento) procuram as linhas pelo começo do código da conta e, sem ele, liam o diário
-- inteiro do exercício a cada carga. Lido pelos geradores do patrimônio e da receita (aplic/); medido com
-- bench/bench_carga (docs/carga-grande.md).

CREATE INDEX IDX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
