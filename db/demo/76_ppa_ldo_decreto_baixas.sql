-- Demonstração dos cadastros manuais da relação dos tipos de baixa e do decreto legislativo: as descrições
-- dos tipos de baixa de 67_patrimonio.sql (1 e 2 com modalidade, 3 ainda sem) e um tipo que nenhum
-- movimento usa (fora da relação), e o julgamento das contas de 2016 da prefeitura pela câmara.

UPDATE PT_CADBAI SET DESCRICAO_BAI = 'DOAÇÃO' WHERE CODIGO_BAI = 1;
UPDATE PT_CADBAI SET DESCRICAO_BAI = 'VENDA' WHERE CODIGO_BAI = 2;
UPDATE PT_CADBAI SET DESCRICAO_BAI = 'INSERVÍVEL' WHERE CODIGO_BAI = 3;
INSERT INTO PT_CADBAI (CODIGO_BAI, CODIGO_TCE_BAI, DESCRICAO_BAI) VALUES (4, NULL, 'EXTRAVIO');

INSERT INTO TCEMT_DECRETO_LEGISLATIVO (ENTIDADE, DATA, ANO, COD_DECISAO, COD_JULGAMENTO)
VALUES (1, '2017-06-20', '2016', 2, 2);
