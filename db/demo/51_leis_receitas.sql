-- Leis de demonstração. Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.
--
-- Prefeitura (entidade 1), janeiro de 2017: a LOA e uma lei que a altera, municipais e completas, e uma
-- lei federal; a carga mensal de janeiro gera LEI.XML com as três e LEI_ALTERADA.XML com uma linha, sem
-- erros (só a advertência dos PDFs das leis municipais que ainda não estão na pasta da carga).
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (1, 1, 2017, '3 - MUNICIPAL', '05', '2017-01-05', 'N', NULL, NULL, NULL, '2017-01-06',
        'DIÁRIO OFICIAL DE CONTAS DO TCE-MT', '2017-01-02');
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (1, 7, 2017, '3 - MUNICIPAL', '06-LDO', '2017-01-20', 'S', 1, 2017, '1', '2017-01-23',
        'DIÁRIO OFICIAL DE CONTAS DO TCE-MT', '2017-01-20');
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (1, 13303, 2017, '1 - FEDERAL', '01', '2017-01-10', 'N', NULL, NULL, NULL, NULL, NULL, '2017-01-12');

-- Câmara (entidade 2): leis que disparam as conferências de LEI.XML (duas LOAs cadastradas em janeiro,
-- uma sem datas nem veículo de publicação, natureza que não é número) sem afetar a carga da prefeitura,
-- e uma lei que altera uma lei não cadastrada (não vai a LEI_ALTERADA.XML).
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (2, 101, 2017, '3 - MUNICIPAL', '05', '2017-01-09', 'N', NULL, NULL, NULL, '2017-01-10',
        'MURAL DA CÂMARA MUNICIPAL', '2017-01-09');
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (2, 102, 2017, '3 - MUNICIPAL', '05', NULL, 'N', NULL, NULL, NULL, NULL, NULL, '2017-01-16');
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO,
                       DATACADASTRO)
VALUES (2, 103, 2017, '3 - MUNICIPAL', 'XX', '2017-01-18', 'S', 90, 2016, '2', '2017-01-19',
        'MURAL DA CÂMARA MUNICIPAL', '2017-01-18');
