-- Índices que só a carga de uma entidade do tamanho de uma capital mostrou faltarem (bench/gerar_municipio
-- em tamanho inteiro, docs/carga-grande.md):
-- - os descontos pagos (DESCONTO_LIQUIDADO_PAGO) procuram o lançamento de receita de cada desconto pelo
--   empenho, a liquidação e a ficha; só havia índice pela ficha, que tem poucos valores, e cada procura lia
--   a maior parte de RECEIT (749 s para 6.946 linhas; com o índice, 0,8 s);
-- - os bens móveis do empenho (BENS_MOVEIS_EMPENHO) juntam o empenho por COALESCE(PKEMP, NEMPG), expressão
--   que nenhum índice cobria, e cada bem lia DESPES inteira (841 s para 2.668 linhas; com o índice, 0,2 s).

CREATE INDEX IDX_RECEIT_PKEMP ON RECEIT (PKEMP, NUMSUB);
CREATE INDEX IDX_DESPES_CHAVE_BEM ON DESPES COMPUTED BY (COALESCE(PKEMP, NEMPG));
